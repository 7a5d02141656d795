// SPDX-License-Identifier: GPL-3.0-or-later
#include "programstyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <memory>

namespace {

// An icon that asks the style for the real one on its first use. The widget it was asked for
// may be gone by then: the style is asked without it.
class DeferredIconEngine : public QIconEngine
{
public:
    // What the deferred request needs, shared by an engine and the clones taken from it before its
    // icon is made. The style and the widget are watched rather than owned, so each reads as null
    // once destroyed; the option is a copy, because the caller's may not outlive the call.
    struct Source
    {
        QPointer<const QProxyStyle> style;
        QStyle::StandardPixmap icon;
        std::unique_ptr<QStyleOption> option;
        QPointer<const QWidget> widget;
    };

    explicit DeferredIconEngine(std::shared_ptr<Source> source) : m_source(std::move(source)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, mode, state);
    }
    // `size` is in device pixels already: the real icon is asked for its logical size.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // For 32 x 32 device pixels at scale 2, this asks for a 16 x 16 picture with ratio 2,
        // which again comes to 32 device pixels.
        return made().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        // Adding a picture also makes the real icon first, so the addition joins the style's
        // pictures instead of being replaced by them later.
        made().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                 QIcon::State state) override
    {
        made().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return made().availableSizes(mode, state);
    }
    bool isNull() override { return made().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // A clone taken before first use shares the request and makes its own icon later; one taken
    // afterwards gets the finished icon and an empty source, which made() no longer reads.
    QIconEngine *clone() const override
    {
        auto *copy = new DeferredIconEngine(m_source);
        copy->m_made = m_made;
        copy->m_icon = m_icon;
        return copy;
    }

private:
    QIcon &made()
    {
        if (!m_made) {
            // Set before the style is asked, so the request is made once even when it yields a
            // null icon. If the style is already gone, the icon stays null.
            m_made = true;
            // The base style is asked directly: going through ProgramStyle would return another
            // deferred icon for this same button.
            if (const QProxyStyle *style = m_source->style)
                m_icon = style->baseStyle()->standardIcon(m_source->icon, m_source->option.get(),
                                                          m_source->widget);
            // Drops this engine's share only; clones that have not made their icon still hold the
            // request.
            m_source.reset();
        }
        return m_icon;
    }

    std::shared_ptr<Source> m_source;
    bool m_made = false;
    QIcon m_icon;
};

} // namespace

ProgramStyle::ProgramStyle(QStyle *base, Animations animations)
    : QProxyStyle(base), m_animations(animations)
{
}

// Clears only flags that leave the picture unchanged, so buttons differing in nothing else end up
// with equal states.
QStyle::State ProgramStyle::panelState(State state, const QPalette &palette)
{
    // The two focus flags survive only as a pair. A button focused by a mouse click, with
    // State_HasFocus alone, loses it and is drawn like an unfocused one.
    if (!(state & State_HasFocus) || !(state & State_KeyboardFocusChange))
        state &= ~(State_HasFocus | State_KeyboardFocusChange);
    if (!(state & State_Enabled))
        state &= ~State_MouseOver;
    // The panel's colours come from the button, window and highlight roles of the palette's
    // group for the window's state.
    const auto same = [&palette](QPalette::ColorRole role) {
        return palette.brush(QPalette::Active, role) == palette.brush(QPalette::Inactive, role);
    };
    // All three roles must match: if only the highlight differs between the groups, State_Active
    // stays and the two pictures are kept apart.
    if (same(QPalette::Button) && same(QPalette::Window) && same(QPalette::Highlight))
        state &= ~State_Active;
    return state;
}

// Passes a changed copy of the option on when panelState() drops something, since the caller's
// option is const. Other elements, other base styles and options that are not a button's go
// through untouched.
void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    if (element == PE_PanelButtonCommand && basedOnFusion()) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            const State state = panelState(button->state, button->palette);
            if (state != button->state) {
                QStyleOptionButton drawn = *button;
                drawn.state = state;
                QProxyStyle::drawPrimitive(element, &drawn, painter, widget);
                return;
            }
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool ProgramStyle::basedOnFusion() const
{
    return baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    // Both hints answer 0, which means no animation and no duration; every other hint still comes
    // from the base style.
    if (m_animations == Animations::Off &&
        (hint == SH_Widget_Animate || hint == SH_Widget_Animation_Duration))
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// Handles an icon in one of three ways: the extension button's is deferred, a listed dialog
// button's is kept in m_buttonIcons, and the rest are asked for on each call.
QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton) {
        switch (icon) {
        case SP_DialogOkButton:
        case SP_DialogCancelButton:
        case SP_DialogHelpButton:
        case SP_DialogOpenButton:
        case SP_DialogSaveButton:
        case SP_DialogCloseButton:
        case SP_DialogApplyButton:
        case SP_DialogResetButton:
        case SP_DialogDiscardButton:
        case SP_DialogYesButton:
        case SP_DialogNoButton:
            // A request with an option is not cached, because the key does not record the option
            // and one caller's result could be handed to another.
            if (!option && basedOnFusion()) {
                // The lookup inserts a null icon for a new key, which is then filled in. An OK
                // icon asked for with desktop settings set aside and one asked for with them
                // followed differ in the key's bool, so each has its own entry. A null result is
                // asked for again next time.
                QIcon &made = m_buttonIcons[{int(icon), QGuiApplication::desktopSettingsAware(),
                                             QIcon::themeName()}];
                if (made.isNull())
                    made = QProxyStyle::standardIcon(icon, option, widget);
                return made;
            }
            break;
        default:
            break;
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    auto source = std::make_shared<DeferredIconEngine::Source>();
    source->style = this;
    source->icon = icon;
    // Copies only the QStyleOption part; fields of a derived option type are not carried over.
    if (option)
        source->option = std::make_unique<QStyleOption>(*option);
    source->widget = widget;
    return QIcon(new DeferredIconEngine(std::move(source)));
}

void installProgramStyle()
{
#ifdef Q_OS_WASM
    constexpr auto animations = ProgramStyle::Animations::Off;
#else
    constexpr auto animations = ProgramStyle::Animations::AsTheStyle;
#endif
    // The current style becomes the new one's base, so it goes on drawing beneath it, and
    // QApplication takes ownership of the new style.
    QApplication::setStyle(new ProgramStyle(QApplication::style(), animations));
}
