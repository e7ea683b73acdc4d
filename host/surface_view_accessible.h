#pragma once
// What assistive technology sees of the surface's view: a pane whose children are the
// stage's described objects (controls, figures, tables) instead of one empty area.

#include <QAccessibleWidget>

namespace host {

class SurfaceView;

class SurfaceViewAccessible : public QAccessibleWidget {
public:
    explicit SurfaceViewAccessible(SurfaceView* view);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QRect rect() const override;

private:
    SurfaceView* view() const;
};

// Makes Qt ask SurfaceViewAccessible for every surface view (once per process).
void installSurfaceViewAccessibility();

// What the boxes given to assistive technology are multiplied by for `widget`: Qt 6.4's
// AT-SPI bridge hands them on in Qt's own pixels, where assistive technology counts the
// screen's, so on a scaled screen they are given in the screen's pixels already.
qreal accessibleScale(const QWidget& widget);

}  // namespace host
