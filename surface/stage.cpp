#include "surface/stage.h"

#include "surface/accessible_tree.h"
#include "surface/font_substitution.h"
#include "surface/stage_impl.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace surface {

namespace {

class QtTickSource final : public TickSource {
public:
    void start(std::function<void()> onTick, int framesPerSecond) override {
        onTick_ = std::move(onTick);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1000 / std::max(1, framesPerSecond));
        QObject::disconnect(&timer_, nullptr, nullptr, nullptr);
        QObject::connect(&timer_, &QTimer::timeout, [this] { callCopy(onTick_); });
        timer_.start();
    }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
    std::function<void()> onTick_;
};

}  // namespace

std::unique_ptr<TickSource> makeQtTickSource() { return std::make_unique<QtTickSource>(); }

// ---- Impl -----------------------------------------------------------------------

void Stage::Impl::leave() {
    if (eventDepth > 1) {
        --eventDepth;
        return;
    }
    // Still inside: load steps and roll handlers count as part of this event.
    drainLoads();
    updateHover();
    drainLoads();
    --eventDepth;
    graveyard.clear();
    settleTicks();
    callCopy(settled);
    accessibility->settled();
}

bool Stage::Impl::needsTicks() const {
    if (!frameListeners.empty() || !loadQueue.empty()) return true;
    return std::any_of(tickers.begin(), tickers.end(), [](const Weak<DisplayObject>& w) {
        const DisplayObject* o = w.get();
        return o && o->onTick_;
    });
}

void Stage::Impl::wantTicks() {
    if (ticking || !tickSource) return;
    ticking = true;
    tickSource->start([this] { q->tick(); }, kFramesPerSecond);
}

void Stage::Impl::settleTicks() {
    // Inside an entry point the work may come back before it ends: decide at its end.
    if (!ticking || eventDepth > 0 || needsTicks()) return;
    ticking = false;
    tickSource->stop();
}

void Stage::Impl::drainLoads() {
    while (!loadQueue.empty()) {
        Weak<DisplayObject> w = loadQueue.front();
        loadQueue.pop_front();
        DisplayObject* o = w.get();
        if (!o || o->loaded_) continue;
        o->loaded_ = true;
        o->onLoad();
    }
}

// ---- Stage ----------------------------------------------------------------------

Stage::Impl::Impl(Stage* stage) : q(stage) { elapsed.start(); }

Stage::Impl::~Impl() = default;

Stage::Stage() : d_(std::make_unique<Impl>(this)) {
    d_->accessibility = std::make_unique<AccessibleTree>(*this);
    installFontSubstitutions();
    detail::pushPlacement({this, nullptr, std::string(), 0});
    root_.reset(new DisplayObject());
    root_->loaded_ = true;
    invalidateAll();
}

Stage::~Stage() {
    if (d_->tickSource && d_->ticking) d_->tickSource->stop();
    d_->ticking = false;
    d_->settled = nullptr;
    // The whole tree dies first, so that destroy hooks unregister what lives
    // longer than the stage; then it is freed.
    d_->eventDepth = 1;  // no load steps or hover work during teardown
    root_->die();
    root_.reset();
    d_->graveyard.clear();
}

DisplayObject* Stage::find(std::string_view path) const {
    DisplayObject* o = root_.get();
    while (o && !path.empty()) {
        std::size_t dot = path.find('.');
        std::string_view head = path.substr(0, dot);
        o = o->child(head);
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return o;
}

void Stage::setClock(std::function<std::int64_t()> nowMs) { d_->clock = std::move(nowMs); }

std::int64_t Stage::nowMs() const { return d_->clock ? d_->clock() : d_->elapsed.elapsed(); }

void Stage::setTickSource(std::unique_ptr<TickSource> source) {
    if (d_->tickSource && d_->ticking) d_->tickSource->stop();
    d_->ticking = false;
    d_->tickSource = std::move(source);
    if (d_->needsTicks()) d_->wantTicks();
}

bool Stage::ticking() const { return d_->ticking; }

bool Stage::needsTicks() const { return d_->needsTicks(); }

AccessibleTree& Stage::accessibility() const { return *d_->accessibility; }

void Stage::setSettledHandler(std::function<void()> fn) { d_->settled = std::move(fn); }

void Stage::tick() {
    Impl::Scope scope(d_.get());
    ++frames_;
    std::vector<ListenerId> ids;
    ids.reserve(d_->frameListeners.size());
    for (const auto& f : d_->frameListeners) ids.push_back(f.id);
    for (ListenerId id : ids) {
        auto it = std::find_if(d_->frameListeners.begin(), d_->frameListeners.end(),
                               [id](const Impl::FrameEntry& e) { return e.id == id; });
        if (it != d_->frameListeners.end()) callCopy(it->fn);
    }
    std::vector<Weak<DisplayObject>> tickers = d_->tickers;
    for (const auto& w : tickers) {
        DisplayObject* o = w.get();
        if (o && o->onTick_) callCopy(o->onTick_);
    }
    std::erase_if(d_->tickers, [](const Weak<DisplayObject>& w) {
        DisplayObject* o = w.get();
        if (o && o->onTick_) return false;
        if (o) o->tickRegistered_ = false;
        return true;
    });
}

Stage::ListenerId Stage::addFrameListener(std::function<void()> fn) {
    ListenerId id = d_->nextId++;
    d_->frameListeners.push_back({id, std::move(fn)});
    d_->wantTicks();
    return id;
}

void Stage::removeFrameListener(ListenerId id) {
    std::erase_if(d_->frameListeners, [id](const Impl::FrameEntry& e) { return e.id == id; });
    d_->settleTicks();
}

void Stage::run(const std::function<void()>& fn) {
    Impl::Scope scope(d_.get());
    if (fn) fn();
}

void Stage::runLoadSteps() { Impl::Scope scope(d_.get()); }

void Stage::deferPastFrame(std::function<void()> job) {
    if (job) d_->deferred.push_back(std::move(job));
}

bool Stage::hasDeferred() const { return !d_->deferred.empty(); }

void Stage::runDeferred() {
    const std::vector<std::function<void()>> jobs = std::exchange(d_->deferred, {});
    for (const auto& job : jobs) run(job);
}

// ---- host requests ---------------------------------------------------------------

void Stage::setShellCommandHandler(std::function<void(const QString&, const QString&)> fn) {
    d_->shellHandler = std::move(fn);
}

void Stage::shellCommand(const QString& command, const QString& arg) { callCopy(d_->shellHandler, command, arg); }

void Stage::setOpenUrlHandler(OpenUrlHandler fn) { d_->urlHandler = std::move(fn); }

void Stage::openUrl(const QString& url, const QString& window, std::function<void()> onFailure) {
    // The host may answer long after this event, when the stage may be gone; and a
    // failure is told once, however often the host says so.
    auto told = std::make_shared<bool>(false);
    auto failed = [this, alive = Weak<DisplayObject>(root_.get()), told, onFailure = std::move(onFailure)] {
        if (!alive || *told) return;
        *told = true;
        run(onFailure);
    };
    if (!d_->urlHandler) return failed();
    callCopy(d_->urlHandler, url, window, std::function<void()>(failed));
}

}  // namespace surface
