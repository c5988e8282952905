#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;
namespace platform {
class Button;
}

// What the plan screens share: their bar buttons and the delete question.
namespace planscreens {
inline const QString kPlansPath = QStringLiteral("drugs/patientDrugs?");
inline const QString kUploadTokenPath = QStringLiteral("system/qiniu/upToken?");
// Where drug photos are put, and the bucket address their names are read under.
QString photoUploadBase();
QString photoBucketBase();
// A 22 x 22 bar button with the named picture and its "_pre" picture while pressed.
platform::Button* barButton(const QString& objectName, const QString& image);
// "确定要删除用药信息吗？" with "取消" and "确定"; onConfirm runs after "确定".
void askToDelete(QObject* context, const std::function<void()>& onConfirm);
} // namespace planscreens
