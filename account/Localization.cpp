/*
 * Looks strings up in a table built once on first call, returning the key itself when it is not
 * listed.
 */
#include "account/Localization.h"

#include <QHash>

QString Localization::text(const QString& key) {
    static const QHash<QString, QString> table{
        {QStringLiteral("enter_the_phone_number"), QStringLiteral("请输入手机号码")},
        {QStringLiteral("mobile_number_error"), QStringLiteral("手机号码格式不正确")},
    };
    return table.value(key, key);
}
