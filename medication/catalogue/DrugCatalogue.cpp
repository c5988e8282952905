/*
 * Builds the catalogue once, on the first call, as a function-local static, and returns that same
 * list on every later call.
 */
#include "medication/catalogue/DrugCatalogue.h"

const QList<DrugGroup>& drugCatalogue() {
    // Nine, twelve and twelve drug names; within a group this order is the order of the rows.
    static const QList<DrugGroup> groups{
        {QStringLiteral("高血脂用药"),
         {QStringLiteral("辛伐他汀片(汕头金石药业有限公司)"), QStringLiteral("辛伐他汀片(山东鲁抗药业有限公司)"),
          QStringLiteral("舒降之"), QStringLiteral("瑞舒伐他汀"), QStringLiteral("可定"), QStringLiteral("阿乐"),
          QStringLiteral("立普妥"), QStringLiteral("血脂康"), QStringLiteral("山荷口服液")}},
        {QStringLiteral("高血压用药"),
         {QStringLiteral("磺酸左旋氨氯地平片(施慧达药业集团(吉林)股份有限公司)"),
          QStringLiteral("磺酸左旋氨氯地平片(华北制药股份有限公司)"),
          QStringLiteral("磺酸左旋氨氯地平片(先声药业有限公司)"), QStringLiteral("拜新同"),
          QStringLiteral("硝苯地平片"), QStringLiteral("阿司匹林肠溶片(拜耳医药保健品有限公司)"),
          QStringLiteral("阿司匹林肠溶片(石药集团欧意药业有限公司)"), QStringLiteral("血塞通片"),
          QStringLiteral("复方丹参滴丸"), QStringLiteral("心脑清"), QStringLiteral("曲克芦丁"),
          QStringLiteral("波立维")}},
        {QStringLiteral("高血糖用药"),
         {QStringLiteral("拜糖苹"), QStringLiteral("格列美脲分散片"), QStringLiteral("二甲双胍片"),
          QStringLiteral("二甲双胍肠溶片"), QStringLiteral("诺和灵30R笔芯"), QStringLiteral("诺和灵50R笔芯"),
          QStringLiteral("优思灵30R笔芯"), QStringLiteral("优思灵50R笔芯"), QStringLiteral("来得时"),
          QStringLiteral("诺和平"), QStringLiteral("诺和龙"), QStringLiteral("米格列醇片")}},
    };
    // The reference lives as long as the program; CatalogueListScreen keeps its own copy of the
    // groups.
    return groups;
}
