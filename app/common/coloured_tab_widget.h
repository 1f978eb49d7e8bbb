// A notebook whose tabs are painted in colours of their own, behind their
// captions; a tab without a colour of its own is painted as the style paints
// it.
#pragma once

#include <QColor>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

class ColouredTabBar : public QTabBar {
    Q_OBJECT

public:
    using QTabBar::QTabBar;

    void SetTabColour(int index, const QColor& colour);
    // Invalid when the tab has no colour of its own.
    QColor TabColour(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QColor> colours_;
};

class ColouredTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit ColouredTabWidget(QWidget* parent = nullptr);

    ColouredTabBar* ColouredTabs() const;
};
