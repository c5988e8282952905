#include "core/SecretMask.h"

#include <QJsonDocument>
#include <QRegularExpression>

QString SecretMask::mask(const QString& text) {
    static const QString keys = QStringLiteral(
        "password|passwd|pwd|voipPwd|newPassword|oldPassword|token|uptoken|upToken|appToken|appKey|app_key|"
        "secret|captcha|code|verifyCode|authCode|smsCode");
    // key=value in a query or form body
    static const QRegularExpression pair(QStringLiteral("((?:^|[?&\\s])(?:%1)=)[^&\\s]*").arg(keys),
                                         QRegularExpression::CaseInsensitiveOption);
    // "key":"value" or "key":value in JSON
    static const QRegularExpression json(
        QStringLiteral("(\"(?:%1)\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)").arg(keys),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression digest(QStringLiteral("\\b[0-9A-Fa-f]{32}\\b"));
    QString out = text;
    out.replace(pair, QStringLiteral("\\1****"));
    out.replace(json, QStringLiteral("\\1\"****\""));
    out.replace(digest, QStringLiteral("****"));
    return out;
}

QString SecretMask::replyLogText(const QVariant& reply) {
    if (!reply.isValid())
        return QStringLiteral("(nothing)");
    constexpr int kMaxLogChars = 4096;
    QString text = QString::fromUtf8(QJsonDocument::fromVariant(reply).toJson(QJsonDocument::Compact));
    if (text.size() > kMaxLogChars)
        text = text.left(kMaxLogChars) + QStringLiteral("…");
    return mask(text);
}
