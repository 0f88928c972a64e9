#pragma once
// The few differences between Qt 5.15 and Qt 6 that the toolkit meets, in one
// place. Nothing outside the toolkit includes this header.
#include <QtGlobal>
#include <QMetaType>
#include <QMetaProperty>
#include <QVariant>

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#define TK_QT6 1
#include <QPointF>
#include <QMouseEvent>
namespace tkcompat {
inline QPoint globalPos(const QMouseEvent* e) { return e->globalPosition().toPoint(); }
inline QPoint localPos(const QMouseEvent* e) { return e->position().toPoint(); }
inline int metaTypeId(const QMetaProperty& p) { return p.metaType().id(); }
// The class of a property that holds a QObject pointer, else nullptr.
inline const QMetaObject* propertyMetaObject(const QMetaProperty& p) { return p.metaType().metaObject(); }
inline QVariant makeVariant(int typeId, const void* value) { return QVariant(QMetaType(typeId), value); }
inline int typeSize(int typeId) { return int(QMetaType(typeId).sizeOf()); }
}  // namespace tkcompat
#else
#define TK_QT6 0
#include <QMouseEvent>
namespace tkcompat {
inline QPoint globalPos(const QMouseEvent* e) { return e->globalPos(); }
inline QPoint localPos(const QMouseEvent* e) { return e->pos(); }
inline int metaTypeId(const QMetaProperty& p) { return p.userType(); }
inline const QMetaObject* propertyMetaObject(const QMetaProperty& p) { return QMetaType::metaObjectForType(p.userType()); }
inline QVariant makeVariant(int typeId, const void* value) { return QVariant(typeId, value); }
inline int typeSize(int typeId) { return QMetaType::sizeOf(typeId); }
}  // namespace tkcompat
#endif
