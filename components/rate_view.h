#pragma once
// What the two rate table views share (`LvTable`, `LvTable3`): a small box titled
// "年利率" with a close button, column captions and a list of the periods' rates, on
// depth 0 of the overlay layer `win`, one at a time. A click on a rate writes it into
// the field `lvInput` and closes the view; the close button and a press outside the hit
// area `hitAreas` (which still reaches what lies beneath) close it and leave the field as
// it was. The wheel over the view scrolls its list by whole rows.
//
// The click that opened the view is never also a pick: the view opens on the release of
// its button, often right beneath the pointer, and the second press of a double click on
// the button would land on a rate. A press within the double-click interval of the
// opening, at the spot where it opened, is therefore no pick, nor is its release.
// Escape closes it as its close button does.

#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "components/outside_press_watch.h"
#include "components/pop_up.h"
#include "components/pop_up_frame.h"
#include "rates/lv_types.h"
#include "surface/stage.h"

namespace vnl::components {
class rateList;
class textInput;
}  // namespace vnl::components

namespace vnl {

class TitleButton;

class RateView : public PopUp {
public:
    // The instance name and depth of the open view in the overlay layer.
    static constexpr char kName[] = "LvTable";
    static constexpr int kDepth = 0;
    static constexpr double kTitleHeight = components::kPopUpTitleHeight;
    static constexpr double kListX = 5, kListY = 46.2;

    // Store the rate list (before the view loads).
    void data(rates::RateList list) { _data = std::move(list); }

    void initBg();
    void hanleOnEnterFrame();
    void destory();

    // Up/Down one row of the list, PageUp/PageDown one window, Home/End the first/last
    // row; false for another key, or when every row shows.
    bool scrollForKey(int qtKey);

    components::rateList* table() const { return table_; }
    TitleButton* closeButton() const { return close_; }
    surface::DisplayObject* hitAreas() const { return hitAreas_; }
    bool isAddListener() const { return obj_.armed(); }

protected:
    struct Layout {
        double bodyWidth;  // the title bar is one wider
        double listWidth;
        double closeX;
        double hitWidth;
        std::vector<std::pair<QString, double>> captions;  // text, x
    };

    // Makes the view's list (of the view's own kind) in `into` at `depth`.
    using MakeList = components::rateList* (*)(surface::DisplayObject& into, int depth);

    RateView(Layout layout, MakeList makeList);

    // Creates a view of type V under the overlay layer at the stage point `at`, with the
    // rate list `list`; a pick fills `target`. nullptr while there is no overlay layer.
    template <class V>
    static V* openOn(surface::Stage& stage, QPointF at, rates::RateList list, components::textInput* target);

    void onLoad() override;

private:
    static surface::DisplayObject* overlayAt(surface::Stage& stage, QPointF at, components::textInput* target,
                                             QPointF& local);
    void pick(const QString& rate, std::vector<std::string> lvData);
    void watch();
    // Whether a press at `p` is the second click of the one that opened the view.
    bool echoesOpening(QPointF p) const;

    Layout layout_;
    MakeList makeList_;
    rates::RateList _data;
    components::rateList* table_ = nullptr;
    TitleButton* close_ = nullptr;
    surface::DisplayObject* body_ = nullptr;
    surface::DisplayObject* hitAreas_ = nullptr;
    // `obj`: closes the view on a press outside the hit area.
    components::OutsidePressWatch obj_;
    // Where the pointer was and what the clock said when the view opened.
    QPointF openedAt_;
    std::int64_t openedMs_ = 0;
    // Whether the last press may end in a pick.
    bool pressMayPick_ = false;
};

template <class V>
V* RateView::openOn(surface::Stage& stage, QPointF at, rates::RateList list, components::textInput* target) {
    QPointF local;
    surface::DisplayObject* win = overlayAt(stage, at, target, local);
    if (!win) return nullptr;
    auto* view = win->createChild<V>(kName, kDepth);
    view->setPosition(local.x(), local.y());
    view->data(std::move(list));
    return view;
}

}  // namespace vnl
