#include "surface/stage.h"

#include "surface/mask_clip.h"
#include "surface/stage_impl.h"
#include "surface/text_field.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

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

QString num(double v) {
    double r = std::round(v * 100) / 100;
    if (r == 0) r = 0;  // no "-0"
    return QString::number(r, 'g', 12);
}

QRectF alignedOut(const QRectF& r) {
    if (r.isNull() || r.isEmpty()) return {};
    QRectF a(std::floor(r.left()) - 1, std::floor(r.top()) - 1, 0, 0);
    a.setRight(std::ceil(r.right()) + 1);
    a.setBottom(std::ceil(r.bottom()) + 1);
    return a;
}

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

void Stage::Impl::objectChanged(DisplayObject* o) {
    ++changeSerial;
    if (!o->pendingRepaint_) {
        o->pendingRepaint_ = true;
        addDirty(paintedRect(o));
        pending.push_back(Weak<DisplayObject>(o));
    }
    o->invalidateBoundsUpwards();
    // Inside a mask: what it clips changes with it.
    for (const DisplayObject* a = o; a; a = a->parent_) {
        if (a->maskedBy_.empty()) continue;
        for (const auto& w : a->maskedBy_)
            if (DisplayObject* m = w.get())
                if (m != o && !m->pendingRepaint_) objectChanged(m);
    }
    // Above a mask: the mask moves with it, and so does the window of what it clips.
    if (o->children_.empty()) return;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const DisplayObject* mask = masks[i].get();
        if (!mask || mask->maskedBy_.empty()) continue;
        const DisplayObject* a = mask->parent_;
        while (a && a != o) a = a->parent_;
        if (!a) continue;
        for (const auto& w : mask->maskedBy_)
            if (DisplayObject* m = w.get())
                if (m != o && !m->pendingRepaint_) objectChanged(m);
    }
}

QRectF Stage::Impl::paintedRect(const DisplayObject* o) const {
    if (!o->isAlive()) return {};
    QTransform t = o->globalTransform();
    QRectF r;
    for (const DisplayObject* a = o; a; a = a->parent_) {
        if (!a->visible_ || a->isMask()) return {};
        if (!a->parent_ && a != q->root()) return {};  // detached
    }
    QRectF local = o->subtreeBoundsLocal();
    if (local.isNull()) return {};
    r = t.mapRect(local);
    for (const DisplayObject* a = o; a; a = a->parent_) {
        if (const DisplayObject* m = a->mask_.get()) {
            MaskClip c = maskClipOf(m);
            if (c.empty) return {};
            r = r.intersected(c.rect);
            if (r.isEmpty()) return {};
        }
    }
    return r;
}

void Stage::Impl::addDirty(const QRectF& r) {
    QRectF a = alignedOut(r).intersected(QRectF(0, 0, kSurfaceWidth, kSurfaceHeight));
    if (a.isEmpty()) return;
    dirty += a.toAlignedRect();
}

void Stage::Impl::paintNode(const DisplayObject* node, QPainter& painter, const QTransform& base,
                            const QTransform& parentT, double opacity, const QRectF& cull, int& painted) const {
    if (!node->visible_ || node->isMask()) return;
    double op = opacity * std::clamp(node->alpha_, 0.0, 100.0) / 100.0;
    if (op <= 0) return;
    QRectF sb = node->subtreeBoundsLocal();
    if (sb.isNull()) return;
    QTransform t = node->localTransform() * parentT;
    QRectF gb = t.mapRect(sb);
    if (!gb.intersects(cull)) return;

    QRectF innerCull = cull;
    bool clipped = false;
    if (const DisplayObject* m = node->mask_.get()) {
        MaskClip c = maskClipOf(m);
        if (c.empty) return;
        innerCull = cull.intersected(c.rect);
        if (innerCull.isEmpty()) return;
        painter.save();
        clipped = true;
        painter.setTransform(base);
        if (c.isRect)
            painter.setClipRect(c.rect, Qt::IntersectClip);
        else
            painter.setClipPath(c.path, Qt::IntersectClip);
    }

    QRectF cb = node->contentBounds();
    if (!cb.isNull() && t.mapRect(cb).intersects(innerCull)) {
        painter.setTransform(t * base);
        painter.setOpacity(op);
        node->paintContent(painter);
        ++painted;
    }
    for (const auto& [depth, c] : node->children_) paintNode(c.get(), painter, base, t, op, innerCull, painted);
    if (clipped) painter.restore();
}

// ---- Stage ----------------------------------------------------------------------

Stage::Stage() : d_(std::make_unique<Impl>(this)) {
    installFontSubstitutions();
    detail::pushPlacement({this, nullptr, std::string(), 0});
    root_.reset(new DisplayObject());
    root_->loaded_ = true;
    invalidateAll();
}

Stage::~Stage() {
    if (d_->tickSource) d_->tickSource->stop();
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
    if (d_->tickSource) d_->tickSource->stop();
    d_->tickSource = std::move(source);
    if (d_->tickSource) d_->tickSource->start([this] { tick(); }, kFramesPerSecond);
}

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
    return id;
}

void Stage::removeFrameListener(ListenerId id) {
    std::erase_if(d_->frameListeners, [id](const Impl::FrameEntry& e) { return e.id == id; });
}

void Stage::run(const std::function<void()>& fn) {
    Impl::Scope scope(d_.get());
    if (fn) fn();
}

void Stage::runLoadSteps() { Impl::Scope scope(d_.get()); }

// ---- host requests ---------------------------------------------------------------

void Stage::setShellCommandHandler(std::function<void(const QString&, const QString&)> fn) {
    d_->shellHandler = std::move(fn);
}

void Stage::shellCommand(const QString& command, const QString& arg) { callCopy(d_->shellHandler, command, arg); }

void Stage::setOpenUrlHandler(std::function<void(const QString&, const QString&)> fn) {
    d_->urlHandler = std::move(fn);
}

void Stage::openUrl(const QString& url, const QString& window) { callCopy(d_->urlHandler, url, window); }

// ---- rendering -------------------------------------------------------------------

QRegion Stage::takeDirtyRegion() {
    if (!d_->pending.empty()) {
        std::vector<Weak<DisplayObject>> pending;
        pending.swap(d_->pending);
        for (const auto& w : pending) {
            if (DisplayObject* o = w.get()) {
                o->pendingRepaint_ = false;
                d_->addDirty(d_->paintedRect(o));
            }
        }
        // Dead objects keep their flag; they never paint again.
    }
    QRegion out;
    out.swap(d_->dirty);
    return out;
}

bool Stage::hasDirty() const { return !d_->dirty.isEmpty() || !d_->pending.empty(); }

void Stage::invalidateAll() { d_->dirty = QRegion(0, 0, kSurfaceWidth, kSurfaceHeight); }

void Stage::render(QPainter& painter, const QRegion& region) const {
    lastPainted_ = 0;
    if (region.isEmpty()) return;
    painter.save();
    QTransform base = painter.worldTransform();
    painter.setClipRegion(region, Qt::IntersectClip);
    const QColor bg((kBackground >> 16) & 0xFF, (kBackground >> 8) & 0xFF, kBackground & 0xFF);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : region) painter.fillRect(r, bg);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::NoPen);
    int painted = 0;
    d_->paintNode(root_.get(), painter, base, QTransform(), 1.0, QRectF(region.boundingRect()), painted);
    lastPainted_ = painted;
    painter.restore();
}

QRegion Stage::renderInto(QImage& image) {
    QRegion region;
    if (image.size() != QSize(kSurfaceWidth, kSurfaceHeight)) {
        image = QImage(kSurfaceWidth, kSurfaceHeight, QImage::Format_ARGB32_Premultiplied);
        takeDirtyRegion();
        region = QRegion(0, 0, kSurfaceWidth, kSurfaceHeight);
    } else {
        region = takeDirtyRegion();
    }
    if (region.isEmpty()) {
        lastPainted_ = 0;
        return region;
    }
    QPainter painter(&image);
    render(painter, region);
    return region;
}

QImage Stage::renderFull() const {
    QImage image(kSurfaceWidth, kSurfaceHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    render(painter, QRegion(0, 0, kSurfaceWidth, kSurfaceHeight));
    return image;
}

// ---- inspection ------------------------------------------------------------------

QString Stage::dump(const DisplayObject* from) const {
    QString out;
    std::function<void(const DisplayObject*, int)> walk = [&](const DisplayObject* o, int level) {
        QString line(level * 2, QLatin1Char(' '));
        line += o == root_.get() ? QStringLiteral("root") : QString::fromStdString(o->name());
        line += QStringLiteral("@%1 (%2, %3)").arg(o->depth()).arg(num(o->x()), num(o->y()));
        if (!o->visible()) line += QStringLiteral(" hidden");
        if (o->isMask()) line += QStringLiteral(" mask");
        QString text = o->dumpText();
        if (!text.isNull()) {
            QString esc = text;
            esc.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                .replace(QLatin1Char('"'), QStringLiteral("\\\""))
                .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            line += QStringLiteral(" text=\"%1\"").arg(esc);
        }
        out += line + QLatin1Char('\n');
        for (const DisplayObject* c : o->children()) walk(c, level + 1);
    };
    walk(from ? from : root_.get(), 0);
    return out;
}

}  // namespace surface
