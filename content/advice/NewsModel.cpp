/*
 * Turns one article map of a server reply into a NewsModel, reading every field as text. It
 * rewrites picture addresses between the thumbnail and full-size folders. categoryColor gives a
 * category's tag colour as "0x"-prefixed hex text.
 */
#include "content/advice/NewsModel.h"

#include "core/YMNetDataUtil.h"

NewsModel NewsModel::fromReply(const QVariantMap& article) {
    const auto text = [&article](const char* key) { return YMNetDataUtil::textValue(article.value(QLatin1String(key))); };
    NewsModel news;
    news.id = text("id");
    news.firstClass = text("firstClass");
    news.secondClass = text("secondClass");
    news.title = text("title");
    news.summary = text("summary");
    news.content = text("content");
    // QString::replace rewrites every "/educate/", e.g. "a/educate/p.jpg" becomes
    // "a/educate_s/p.jpg".
    news.imgUrl = text("imgUrl").replace(QStringLiteral("/educate/"), QStringLiteral("/educate_s/"));
    news.linkUrl = text("linkUrl");
    news.deliverDate = text("deliverDate");
    news.readerNum = text("readerNum");
    news.tag = text("tag");
    return news;
}

QString NewsModel::fullImgUrl() const {
    // The replace works on a copy, so imgUrl itself keeps the thumbnail form.
    return QString(imgUrl).replace(QStringLiteral("/educate_s/"), QStringLiteral("/educate/"));
}

QString NewsModel::categoryColor(const QString& firstClass) {
    static const QList<std::pair<QString, QString>> colors{
        {QStringLiteral("生活方式"), QStringLiteral("0x2AC4FB")}, {QStringLiteral("危险因素"), QStringLiteral("0xFCC209")},
        {QStringLiteral("慢病常识"), QStringLiteral("0x8ADA19")}, {QStringLiteral("临床知识"), QStringLiteral("0x67D354")},
        {QStringLiteral("药物知识"), QStringLiteral("0xFEA025")}, {QStringLiteral("医疗资源"), QStringLiteral("0xF96729")},
        {QStringLiteral("其他类型"), QStringLiteral("0xFA6184")}, {QStringLiteral("合并症"), QStringLiteral("0xED5565")}};
    // Linear scan of the eight pairs; the first exact match wins.
    for (const auto& [name, color] : colors)
        if (name == firstClass)
            return color;
    return QStringLiteral("0x77bd15");
}
