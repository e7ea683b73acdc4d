#pragma once
// What the three tax and fee panels share: the bordered background, the whole five-list
// result and its registry entry "sfOut" (the newest panel owns the name, so the
// dispatcher always reaches the panel made for the current calculation), and the copy of
// its rows under the title "税费结果".

#include <functional>

#include "components/out_data.h"
#include "engine/counter.h"
#include "results/panel_copy.h"
#include "surface/display_object.h"

namespace vnl {

class sfOut : public surface::DisplayObject, public OutData<classes::Taxes> {
public:
    static constexpr double kWidth = 347;

    // Whether the home is ordinary (0) or non-ordinary (1) lives with the forms, which
    // this panel cannot see; its creator passes a way to read it. It is read when a
    // result arrives, not when the panel is made.
    using PtSource = std::function<int()>;

    void outData(classes::Taxes value) override;
    const classes::Taxes& outData() const override { return _outData; }

    virtual void showResult() = 0;

protected:
    sfOut(double height, PtSource pt);
    int pt() const { return pt_ ? pt_() : 0; }

    classes::Taxes _outData{};
    // The rows, as each panel lays them out.
    results::PanelCopy copy_;

private:
    PtSource pt_;
};

}  // namespace vnl
