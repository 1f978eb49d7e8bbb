/*
 * Paints the tab bar by hand so that a colour can lie between a tab's shape and its caption. The
 * colours are kept by tab position in a vector that grows as they are set. The tab widget installs
 * this bar when it is constructed.
 */
#include "app/common/coloured_tab_widget.h"

#include <QStyleOptionTab>
#include <QStylePainter>

void ColouredTabBar::SetTabColour(int index, const QColor& colour)
{
    if (index < 0)
        return;
    // Positions skipped over get invalid colours, which mean none: setting tab 3 first makes four
    // entries, and 0 to 2 stay invalid.
    if (colours_.size() <= static_cast<std::size_t>(index))
        colours_.resize(static_cast<std::size_t>(index) + 1);
    colours_[static_cast<std::size_t>(index)] = colour;
    update();
}

QColor ColouredTabBar::TabColour(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < colours_.size() ? colours_[static_cast<std::size_t>(index)]
                                                                           : QColor();
}

void ColouredTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    // The current tab last: its shape overlaps its neighbours'.
    std::vector<int> order;
    for (int index = 0; index < count(); ++index) {
        if (index != currentIndex())
            order.push_back(index);
    }
    if (currentIndex() >= 0)
        order.push_back(currentIndex());
    for (const int index : order) {
        QStyleOptionTab tab;
        initStyleOption(&tab, index);
        painter.drawControl(QStyle::CE_TabBarTabShape, tab);
        const QColor colour = TabColour(index);
        // The fill is inset so that the edge of the shape, drawn just before, is left uncovered.
        if (colour.isValid())
            painter.fillRect(tab.rect.adjusted(2, 2, -2, -1), colour);
        painter.drawControl(QStyle::CE_TabBarTabLabel, tab);
    }
}

ColouredTabWidget::ColouredTabWidget(QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new ColouredTabBar(this));
}

ColouredTabBar* ColouredTabWidget::ColouredTabs() const
{
    // The cast needs no check because the constructor installed a bar of this type.
    return static_cast<ColouredTabBar*>(tabBar());
}
