/*
 * Reads a person item's icon and name from a map through textValue.
 */
#include "account/relatives/Model.h"

#include "core/YMNetDataUtil.h"

Model::Model(const QVariantMap& dict)
    : m_icon(YMNetDataUtil::textValue(dict.value(QStringLiteral("icon")))),
      m_name(YMNetDataUtil::textValue(dict.value(QStringLiteral("name")))) {}
