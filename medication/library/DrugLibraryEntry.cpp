/*
 * Maps a reply item to an entry field by field; the reply's "drugImgUrl" fills drugUrl.
 */
#include "medication/library/DrugLibraryEntry.h"

#include "core/YMNetDataUtil.h"

DrugLibraryEntry DrugLibraryEntry::fromReplyItem(const QVariantMap& item) {
    const auto text = [&item](const char* key) { return YMNetDataUtil::textValue(item.value(QLatin1String(key))); };
    return {text("drugName"), text("id"), text("productPlace"), text("spec"), text("drugImgUrl"), text("drugNo")};
}
