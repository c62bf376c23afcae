// Qt 6.4 connects to the accessibility bus as "a11y" and serves every object under
// /org/a11y/atspi/accessible/<its unique id> through one virtual object. Its property-change
// events carry the object instead of the new text, and its states leave out has-popup; both are
// mended here on that same connection, so the events and answers come from the program's own
// bus name and object paths, as screen readers expect.
#include "app/qt/atspi_events.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QVariantMap>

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

// Qt's own object for every path, but state requests for objects with a popup answered here.
class PopupStates : public QDBusVirtualObject {
  public:
    explicit PopupStates(QDBusVirtualObject* qt) : qt_(qt) {}

    QString introspect(const QString& path) const override {
        return qt_ ? qt_->introspect(path) : QString();
    }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        if (message.member() == QLatin1String("GetState")) {
            QAccessibleInterface* item = InterfaceAt(message.path());
            if (item && item->isValid() && item->state().hasPopup) {
                const quint64 bits = SpiStates(item->state());
                QList<uint> words{uint(bits & 0xFFFFFFFFu), uint(bits >> 32)};
                return bus.send(message.createReply(QVariant::fromValue(words)));
            }
        }
        return qt_ && qt_->handleMessage(message, bus);
    }

  private:
    QPointer<QDBusVirtualObject> qt_;
};

}  // namespace

void SendNameChange(QObject* object) {
    SendPropertyChange(object, QStringLiteral("accessible-name"), QAccessible::Name);
}

void SendDescriptionChange(QObject* object) {
    SendPropertyChange(object, QStringLiteral("accessible-description"), QAccessible::Description);
}

void AddPopupStates() {
    static bool added = false;
    QDBusConnection bus = Bus();
    if (added || !bus.isConnected()) return;
    auto* qt = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(ObjectsPath));
    if (!qt) return;  // the bridge is not up yet
    bus.unregisterObject(ObjectsPath, QDBusConnection::UnregisterTree);
    added = bus.registerVirtualObject(ObjectsPath, new PopupStates(qt), QDBusConnection::SubPath);
}
