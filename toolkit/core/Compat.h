#pragma once
// Toolkit-internal: the differences between Qt 5.15 and Qt 6 in the meta-type
// system, in one place (those of input events are in platform/QtBridge.h).
#include <QtGlobal>
#include <QMetaType>
#include <QMetaProperty>
#include <QVariant>

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#define TK_QT6 1
namespace tk {
inline int MetaTypeId(const QMetaProperty& p) { return p.metaType().id(); }
// The class of a property that holds a QObject pointer, else nullptr.
inline const QMetaObject* PropertyMetaObject(const QMetaProperty& p) { return p.metaType().metaObject(); }
inline QVariant MakeVariant(int typeId, const void* value) { return QVariant(QMetaType(typeId), value); }
inline int TypeSize(int typeId) { return int(QMetaType(typeId).sizeOf()); }
}  // namespace tk
#else
#define TK_QT6 0
namespace tk {
inline int MetaTypeId(const QMetaProperty& p) { return p.userType(); }
inline const QMetaObject* PropertyMetaObject(const QMetaProperty& p) {
  return QMetaType::metaObjectForType(p.userType());
}
inline QVariant MakeVariant(int typeId, const void* value) { return QVariant(typeId, value); }
inline int TypeSize(int typeId) { return QMetaType::sizeOf(typeId); }
}  // namespace tk
#endif
