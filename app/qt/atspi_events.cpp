// Qt 6.4 and 6.8 connect to the accessibility bus as "a11y" and serve every object under
// /org/a11y/atspi/accessible/<its unique id> through one virtual object. Their description-change
// events carry the object instead of the new text, they tell of no new window title, Qt 6.4's
// states leave out has-popup, they have no role for a toggle button or a button's menu, and under
// a scale factor they give positions in the program's logical pixels where screen readers click at
// screen pixels; all are mended here on that same connection, where the Qt in use has the fault
// (app/qt/qt_faults.h for the events and has-popup), so the events and answers come from the
// program's own bus name and object paths, as screen readers expect.
#include "app/qt/atspi_events.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QVariantMap>
#include <QWindow>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "app/qt/qt_faults.h"

namespace {

const QString ConnectionName = QStringLiteral("a11y");
const QString ObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString ObjectPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

QDBusConnection Bus() {
    return QDBusConnection(ConnectionName);
}

QString PathOf(QAccessibleInterface* item) {
    return ObjectPrefix + QString::number(QAccessible::uniqueId(item));
}

void SendPropertyChange(QObject* object, const QString& property, QAccessible::Text text) {
    QAccessibleInterface* item = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    QDBusConnection bus = Bus();
    if (!item || !bus.isConnected()) return;
    QDBusMessage change =
        QDBusMessage::createSignal(PathOf(item), QStringLiteral("org.a11y.atspi.Event.Object"),
                                   QStringLiteral("PropertyChange"));
    change << property << 0 << 0 << QVariant::fromValue(QDBusVariant(item->text(text)))
           << QVariantMap();
    bus.send(change);
}

// AT-SPI state bits (atspi-constants.h), those a button can have.
enum SpiState : int {
    SpiActive = 1,
    SpiChecked = 4,
    SpiCollapsed = 5,
    SpiEnabled = 8,
    SpiExpandable = 9,
    SpiExpanded = 10,
    SpiFocusable = 11,
    SpiFocused = 12,
    SpiPressed = 20,
    SpiSensitive = 24,
    SpiShowing = 25,
    SpiVisible = 30,
    SpiCheckable = 41,
    SpiHasPopup = 42,
};

quint64 SpiStates(const QAccessible::State& s) {
    quint64 bits = 0;
    auto set = [&bits](bool on, SpiState state) {
        if (on) bits |= quint64(1) << state;
    };
    set(s.active, SpiActive);
    set(s.checked, SpiChecked);
    set(s.collapsed, SpiCollapsed);
    set(!s.disabled, SpiEnabled);
    set(!s.disabled, SpiSensitive);
    set(s.expandable, SpiExpandable);
    set(s.expanded, SpiExpanded);
    set(s.focusable, SpiFocusable);
    set(s.focused, SpiFocused);
    set(s.pressed, SpiPressed);
    set(!s.invisible && !s.offscreen, SpiShowing);
    set(!s.invisible && !s.offscreen, SpiVisible);
    set(s.checkable, SpiCheckable);
    set(s.hasPopup, SpiHasPopup);
    return bits;
}

QAccessibleInterface* InterfaceAt(const QString& path) {
    if (!path.startsWith(ObjectPrefix)) return nullptr;
    bool number = false;
    const auto id = path.mid(ObjectPrefix.size()).toUInt(&number);
    return number ? QAccessible::accessibleInterface(id) : nullptr;
}

struct SpiRole {
    uint role;
    QString name;
};

QHash<const QObject*, SpiRole>& SpiRoles() {
    static QHash<const QObject*, SpiRole> roles;
    return roles;
}

// A point in logical pixels on the screen as the window system has it: a screen keeps its
// native top left corner in logical coordinates, and only the distances from it are scaled.
QPoint ScreenPoint(QPointF logical, const QScreen* screen, qreal ratio) {
    const QPointF origin = screen->geometry().topLeft();
    const QPointF native = origin + (logical - origin) * ratio;
    return QPoint(int(std::lround(native.x())), int(std::lround(native.y())));
}

// The object's rectangle in screen pixels, relative to the screen (coordinate type 0), its
// window (1) or its parent (2).
QRect ScreenRect(QAccessibleInterface* item, uint coordinates) {
    auto inPixels = [](QAccessibleInterface* of) {
        const QRect logical = of->rect();
        QWindow* window = of->window();
        QScreen* screen = window ? window->screen() : nullptr;
        if (!screen) return logical;
        const qreal ratio = window->devicePixelRatio();
        const QPoint topLeft = ScreenPoint(logical.topLeft(), screen, ratio);
        const QPoint end = ScreenPoint(
            QPointF(logical.topLeft()) + QPointF(logical.width(), logical.height()), screen, ratio);
        return QRect(topLeft, end - QPoint(1, 1));
    };
    QRect rect = inPixels(item);
    QAccessibleInterface* frame = item;
    if (coordinates == 1)
        while (frame->parent() && frame->parent()->role() != QAccessible::Application)
            frame = frame->parent();
    else if (coordinates == 2 && item->parent())
        frame = item->parent();
    if (frame != item) rect.translate(-inPixels(frame).topLeft());
    return rect;
}

bool NeedsScreenPixels(QAccessibleInterface* item) {
    QWindow* window = item->window();
    return QtGivesLogicalExtents() && window && window->devicePixelRatio() != 1.0;
}

QVariant Struct(std::initializer_list<int> fields) {
    QDBusArgument argument;
    argument.beginStructure();
    for (int field : fields)
        argument << field;
    argument.endStructure();
    return QVariant::fromValue(argument);
}

// The answer to a component request in screen pixels, or nothing when Qt's own is right.
std::optional<QVariantList> ComponentAnswer(const QDBusMessage& message,
                                            QAccessibleInterface* item) {
    const QString member = message.member();
    const bool extents = member == QLatin1String("GetExtents");
    const bool position = member == QLatin1String("GetPosition");
    const bool size = member == QLatin1String("GetSize");
    if (!(extents || position || size) || !NeedsScreenPixels(item)) return std::nullopt;
    // A size is the same in every coordinate type, so GetSize names none.
    const QRect rect = ScreenRect(item, size ? 0 : message.arguments().value(0).toUInt());
    if (extents) return QVariantList{Struct({rect.x(), rect.y(), rect.width(), rect.height()})};
    if (position) return QVariantList{rect.x(), rect.y()};
    return QVariantList{rect.width(), rect.height()};
}

// The answer to an accessible request that Qt's bridge gives wrong, or nothing.
std::optional<QVariantList> AccessibleAnswer(const QDBusMessage& message,
                                             QAccessibleInterface* item) {
    const QString member = message.member();
    if (member == QLatin1String("GetState") && QtDropsHasPopupState() && item->state().hasPopup) {
        const quint64 bits = SpiStates(item->state());
        return QVariantList{
            QVariant::fromValue(QList<uint>{uint(bits & 0xFFFFFFFFu), uint(bits >> 32)})};
    }
    const auto role = SpiRoles().constFind(item->object());
    if (role == SpiRoles().constEnd()) return std::nullopt;
    if (member == QLatin1String("GetRole")) return QVariantList{role->role};
    if (member == QLatin1String("GetRoleName") || member == QLatin1String("GetLocalizedRoleName"))
        return QVariantList{role->name};
    return std::nullopt;
}

// Qt's own object for every path, with the answers above given here.
class BridgeMends : public QDBusVirtualObject {
  public:
    explicit BridgeMends(QDBusVirtualObject* qt) : qt_(qt) {}

    QString introspect(const QString& path) const override {
        return qt_ ? qt_->introspect(path) : QString();
    }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        const bool accessible = message.interface() == QLatin1String("org.a11y.atspi.Accessible");
        const bool component = message.interface() == QLatin1String("org.a11y.atspi.Component");
        QAccessibleInterface* item =
            accessible || component ? InterfaceAt(message.path()) : nullptr;
        if (item && item->isValid()) {
            const std::optional<QVariantList> answer =
                accessible ? AccessibleAnswer(message, item) : ComponentAnswer(message, item);
            if (answer) return bus.send(message.createReply(*answer));
        }
        return qt_ && qt_->handleMessage(message, bus);
    }

  private:
    QPointer<QDBusVirtualObject> qt_;
};

}  // namespace

void SendStateChange(QObject* object, const QString& state, bool on) {
    SendStateChange(object ? QAccessible::queryAccessibleInterface(object) : nullptr, state, on);
}

void SendStateChange(QAccessibleInterface* item, const QString& state, bool on) {
    QDBusConnection bus = Bus();
    if (!item || !bus.isConnected()) return;
    QDBusMessage change =
        QDBusMessage::createSignal(PathOf(item), QStringLiteral("org.a11y.atspi.Event.Object"),
                                   QStringLiteral("StateChanged"));
    change << state << (on ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(0)) << QVariantMap();
    bus.send(change);
}

void SetSpiRole(const QObject* object, uint role, const QString& name) {
    SpiRoles().insert(object, {role, name});
}

void SendNameChange(QObject* object) {
    if (QtTellsNoNewCaption())
        SendPropertyChange(object, QStringLiteral("accessible-name"), QAccessible::Name);
}

void SendDescriptionChange(QObject* object) {
    if (QtSendsObjectForNewDescription())
        SendPropertyChange(object, QStringLiteral("accessible-description"),
                           QAccessible::Description);
}

void MendBridge() {
    static bool added = false;
    QDBusConnection bus = Bus();
    if (added || !bus.isConnected()) return;
    auto* qt = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(ObjectsPath));
    if (!qt) return;  // the bridge is not up yet
    bus.unregisterObject(ObjectsPath, QDBusConnection::UnregisterTree);
    added = bus.registerVirtualObject(ObjectsPath, new BridgeMends(qt), QDBusConnection::SubPath);
}
