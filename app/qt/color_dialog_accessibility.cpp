// Qt's colour dialog draws its basic and custom colours as two grids of cells in one widget each
// (a QWellArray, Qt's own class), which Qt gives screen readers as one unnamed filler with no
// children, and its preview and pickers as unnamed frames. Here each grid is a list of its
// colours, each named by the nearest colour name and its value ("yellow, #FFFF00"), the cell the
// arrow keys are on focused and the chosen one selected, both told as they change; the preview
// is named by the colour it shows. The grids are read through their public signals and the
// dialog's public colour functions only.
#include "app/qt/color_dialog_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QColorDialog>
#include <QEvent>
#include <QHash>
#include <QLatin1StringView>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "app/qt/atspi_events.h"
#include "draw/maze_description.h"
#include "settings/colors.h"

namespace {

constexpr int WellColumns = 8;
constexpr int BasicColorCount = 48;  // QColorDialog::standardColor's indices

QColorDialog* DialogOf(const QObject* object) {
    for (QObject* up = object ? object->parent() : nullptr; up; up = up->parent())
        if (auto* dialog = qobject_cast<QColorDialog*>(up)) return dialog;
    return nullptr;
}

// Whether the object is of Qt's class of that name, or derives from it: Qt 6.4 names its colour
// dialog's classes plainly ("QWellArray"), Qt 6.8 in a namespace ("QtPrivate::QWellArray").
bool IsOfClass(const QObject* object, QLatin1StringView name) {
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QLatin1StringView full(meta->className());
        const qsizetype colons = full.lastIndexOf(QLatin1StringView("::"));
        if ((colons < 0 ? full : full.sliced(colons + 2)) == name) return true;
    }
    return false;
}

bool IsWell(const QObject* object) {
    return IsOfClass(object, QLatin1StringView("QWellArray")) && DialogOf(object);
}

// The basic colours' grid is the taller of the dialog's two.
bool IsBasicWell(const QWidget* well) {
    for (QWidget* other : DialogOf(well)->findChildren<QWidget*>())
        if (other != well && IsWell(other) && other->height() > well->height()) return false;
    return true;
}

// "yellow, #FFFF00"; "near red, #E00000" for a colour without a name of its own.
QString ColorText(const QColor& color) {
    return QString::fromStdString(ColorWords(ColorOfRgb(color.rgb()))) + QStringLiteral(", ") +
           color.name(QColor::HexRgb).toUpper();
}

// Where the cells of a grid stand: the one the arrow keys are on and the one chosen, heard from
// the grid's own signals.
struct WellState {
    int current = -1;
    int chosen = -1;
    QHash<int, QAccessible::Id> cells;  // their interfaces, made when first asked for
};

QHash<const QWidget*, WellState>& Wells() {
    static QHash<const QWidget*, WellState> wells;
    return wells;
}

// One colour of a grid: a list item named by its colour.
class CellAccessible : public QAccessibleInterface {
  public:
    CellAccessible(QWidget* well, int index) : well_(well), index_(index) {}

    bool isValid() const override { return well_ && Wells().contains(well_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return well_ ? well_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return well_ ? QAccessible::queryAccessibleInterface(well_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && well_ ? ColorText(Color()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        if (!well_) return state;
        const WellState where = Wells().value(well_);
        state.focused = well_->hasFocus() && where.current == index_;
        state.selected = where.chosen == index_;
        state.invisible = !well_->isVisible();
        return state;
    }

  private:
    int Rows() const {
        return (IsBasicWell(well_) ? BasicColorCount : QColorDialog::customCount()) / WellColumns;
    }
    // The grids fill column by column.
    QColor Color() const {
        return IsBasicWell(well_) ? QColorDialog::standardColor(index_)
                                  : QColorDialog::customColor(index_);
    }
    QPointer<QWidget> well_;
    int index_;
};

QRect CellAccessible::rect() const {
    if (!well_) return {};
    const int rows = Rows();
    const int width = well_->width() / WellColumns, height = well_->height() / rows;
    const QPoint topLeft((index_ / rows) * width, (index_ % rows) * height);
    return QRect(well_->mapToGlobal(topLeft), QSize(width, height));
}

QAccessibleInterface* CellOf(QWidget* well, int index) {
    WellState& where = Wells()[well];
    if (!where.cells.contains(index))
        where.cells.insert(
            index, QAccessible::registerAccessibleInterface(new CellAccessible(well, index)));
    return QAccessible::accessibleInterface(where.cells.value(index));
}

// Tells that the cell the keys are on is the focus, as a list tells of its current item.
void SendCellFocus(QWidget* well) {
    const int current = Wells().value(well).current;
    if (!well->hasFocus() || current < 0) return;
    QAccessibleEvent focus(well, QAccessible::Focus);
    focus.setChild(current);
    QAccessible::updateAccessibility(&focus);
}

// A grid of colours: a list of them, named as Qt names it (by its label).
class WellAccessible : public QAccessibleWidget {
  public:
    explicit WellAccessible(QWidget* well) : QAccessibleWidget(well, QAccessible::List) {
        Watch(well);
    }

    int childCount() const override {
        return IsBasicWell(widget()) ? BasicColorCount : QColorDialog::customCount();
    }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? CellOf(widget(), index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QHash<int, QAccessible::Id> cells = Wells().value(widget()).cells;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0, count = childCount(); i < count; ++i)
            if (QAccessibleInterface* cell = CellOf(widget(), i); cell->rect().contains(x, y))
                return cell;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const int current = Wells().value(widget()).current;
        return widget()->hasFocus() && current >= 0 ? child(current) : nullptr;
    }

  private:
    int Rows() const { return childCount() / WellColumns; }
    void Watch(QWidget* well);
};

// The focus filter posts the cell's focus after Qt's own for the grid.
class WellFocus : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            QPointer<QWidget> well = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [well] {
                if (well) SendCellFocus(well);
            });
        }
        return false;
    }
};

// Hears a grid's own signals (QWellArray is Qt's own class, without a header; its signals are
// connected by name) and tells screen readers of the cell the keys are on and the one chosen.
class WellRelay : public QObject {
    Q_OBJECT
  public:
    WellRelay(QWidget* well, int rows) : QObject(well), well_(well), rows_(rows) {}

  public slots:
    void current(int row, int column) {
        Wells()[well_].current = row + column * rows_;
        SendCellFocus(well_);
    }
    void chosen(int row, int column) {
        WellState& where = Wells()[well_];
        const int before = where.chosen;
        where.chosen = row + column * rows_;
        if (before >= 0 && before != where.chosen)
            SendStateChange(CellOf(well_, before), QStringLiteral("selected"), false);
        SendStateChange(CellOf(well_, where.chosen), QStringLiteral("selected"), true);
    }

  private:
    QWidget* well_;
    int rows_;
};

void WellAccessible::Watch(QWidget* well) {
    if (Wells().contains(well)) return;
    WellState& where = Wells()[well];
    const QColor shown = DialogOf(well)->currentColor();
    for (int i = 0; i < childCount() && where.chosen < 0; ++i)
        if ((IsBasicWell(well) ? QColorDialog::standardColor(i) : QColorDialog::customColor(i)) ==
            shown)
            where.chosen = i;
    where.current = where.chosen >= 0 ? where.chosen : 0;
    auto* relay = new WellRelay(well, Rows());
    QObject::connect(well, SIGNAL(currentChanged(int, int)), relay, SLOT(current(int, int)));
    QObject::connect(well, SIGNAL(selected(int, int)), relay, SLOT(chosen(int, int)));
    well->installEventFilter(new WellFocus(well));
    QObject::connect(well, &QObject::destroyed, [well] {
        for (QAccessible::Id id : Wells().value(well).cells)
            QAccessible::deleteAccessibleInterface(id);
        Wells().remove(well);
    });
}

// The preview: a picture named by the colour it shows.
class PreviewAccessible : public QAccessibleWidget {
  public:
    explicit PreviewAccessible(QWidget* preview)
        : QAccessibleWidget(preview, QAccessible::Graphic) {
        QColorDialog* dialog = DialogOf(preview);
        QObject::connect(dialog, &QColorDialog::currentColorChanged, preview,
                         [preview] { SendNameChange(preview); });
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        return QStringLiteral("Chosen color: ") + ColorText(DialogOf(widget())->currentColor());
    }
};

// The two pickers, named by what they choose.
class PickerAccessible : public QAccessibleWidget {
  public:
    PickerAccessible(QWidget* picker, QString name)
        : QAccessibleWidget(picker, QAccessible::Graphic), name_(std::move(name)) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? name_ : QAccessibleWidget::text(t);
    }

  private:
    QString name_;
};

}  // namespace

QAccessibleInterface* MakeColorDialogAccessible(QObject* object) {
    if (!object->isWidgetType() || !DialogOf(object)) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (IsWell(object)) return new WellAccessible(widget);
    if (IsOfClass(object, QLatin1StringView("QColorShowLabel")))
        return new PreviewAccessible(widget);
    if (IsOfClass(object, QLatin1StringView("QColorPicker")))
        return new PickerAccessible(widget, QStringLiteral("Hue and saturation"));
    if (IsOfClass(object, QLatin1StringView("QColorLuminancePicker")))
        return new PickerAccessible(widget, QStringLiteral("Brightness"));
    return nullptr;
}

#include "color_dialog_accessibility.moc"
