#pragma once
// Elements from edited or foreign project files may lack keys: before a window shows
// such an element, every key its kind holds and the element lacks takes the kind's
// creation value, so no field opens empty and no window fails on opening. "ID", "Type"
// and "InternalName" say which element it is and stay as they are.
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"

#include <QVariantMap>

namespace ElementDefaults {
inline void Complete(QVariantMap& element, int type) {
    for (const QString& key : PageDocument::KindKeys(type)) {
        if (element.contains(key) || key == PageKey::ID.View() || key == PageKey::Type.View() ||
            key == PageKey::InternalName.View()) continue;
        const QVariant value = PageDocument::CreationDefault(type, key);
        if (value.isValid()) element.insert(key, value);
    }
}
}  // namespace ElementDefaults
