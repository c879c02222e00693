// ActionProgram: building the flat records of an action tree and stepping
// them. Depends on: Action, ActionTiming, Node.
//
// Every function below mirrors the member of the same name in the action
// classes (ActionInterval.cpp, ActionInstant.cpp, ActionEase.cpp): the same
// checks, the same double and float operations in the same order. A child
// call may stop the whole tree (a call-back stopped all actions): the kBound
// flag then drops, and each composite checks its own after every child call.
#include "engine/core/ActionProgram.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Action.h"
#include "engine/core/ActionTiming.h"
#include "engine/core/Node.h"

namespace eng {

using namespace program;
using timing::kMaxRoundsPerStep;
using timing::kTimeEpsilon;
using timing::lerp;
using timing::lerpByte;
using timing::reachesEnd;

// ---- building -------------------------------------------------------------------------

std::uint32_t ActionProgramBuilder::reserve(std::size_t size) {
    // Records hold doubles: keep every one on an 8-byte boundary.
    const std::size_t offset = (_bytes.size() + 7) & ~std::size_t{7};
    // The size is rounded up too, so the next record starts exactly where this one ends: 20 bytes
    // reserved at offset 16 end at 40. Growing may move the buffer, so a reference from at() must
    // not be kept across another add.
    _bytes.resize(offset + ((size + 7) & ~std::size_t{7}));
    return static_cast<std::uint32_t>(offset);
}

std::uint32_t ActionProgramBuilder::addDoubles(std::size_t count) { return reserve(count * sizeof(double)); }

// Must run after the last child is appended: the end is simply the buffer's size at this moment.
// Closed too early, a composite would end at its own first child, and its parent's walk from
// sibling to sibling would step into the subtree.
void ActionProgramBuilder::close(std::uint32_t offset) {
    at<Head>(offset).end = static_cast<std::uint32_t>(_bytes.size());
}

// Only the raw pointer is stored, so `action` has to outlive every block copied from this buffer.
void ActionProgramBuilder::addExternal(Action* action, float duration) {
    ExternalOp op;
    op.kind = Kind::External;
    op.duration = duration;
    op.action = action;
    close(add(op));
}

// The vector keeps its capacity, so one builder can serve many build() calls without allocating
// again.
void ActionProgramBuilder::clear() {
    _bytes.clear();
    _failed = false;
}

namespace {

// Bytes kept for the Root at the front of the block. A multiple of 8, so the first record behind
// it is aligned; build() asserts that Root fits.
constexpr std::size_t kRootSize = 16;

// Steps the records of one block for one target.
struct Runner {
    // Offsets count from here with the Root included, so the first record is at kRootSize, not at
    // 0.
    std::byte* base;
    Node* target;

    // Nothing checks the type: the caller must have looked at the record's kind first.
    template <class Op>
    Op& op(std::uint32_t offset) const {
        return *reinterpret_cast<Op*>(base + offset);
    }
    Head& head(std::uint32_t offset) const { return op<Head>(offset); }
    const double* doublesAfter(std::uint32_t offset, std::size_t size) const {
        return reinterpret_cast<const double*>(base + ((offset + size + 7) & ~std::size_t{7}));
    }
    // Must round as the builder's reserve() does, or children are read from the wrong place. A
    // 32-byte SequenceOp at 16 with three end times has its doubles at 48 and its first child at
    // 48 + 24 = 72.
    static std::uint32_t firstChild(std::uint32_t offset, std::size_t size, std::size_t doubles = 0) {
        return static_cast<std::uint32_t>(((offset + size + 7) & ~std::size_t{7}) + doubles * sizeof(double));
    }

    // An External record never carries kBound, since start() hands over to the object before
    // setting it; the object's own target is the answer there.
    bool bound(std::uint32_t o) const {
        const Head& h = head(o);
        if (h.kind == Kind::External) return op<ExternalOp>(o).action->getTarget() != nullptr;
        return (h.flags & kBound) != 0;
    }

    void start(std::uint32_t o);
    void stop(std::uint32_t o);
    void update(std::uint32_t o, float t);

    // A MoveTo works out its delta anew at each start, from wherever the node is by then. Repeated
    // without anything else moving the node, its second round has a delta of zero.
    void startMove(MoveOp& m) {
        m.start = m.previous = target->getPosition();
        if (m.kind == Kind::MoveTo) {
            m.originalStart = target->getPosition();
            m.delta = m.endPosition - m.originalStart;
        }
    }
    // Whatever else moved the node since the last update is added to the start, so several moves
    // on one node add up. With start 0 and delta 100, t 0.5 puts x at 50; if something shifts it
    // to 53, the start becomes 3 and t 0.6 gives 63.
    void updateMove(MoveOp& m, float t) {
        if (!(m.flags & kBound)) return;
        m.start += target->getPosition() - m.previous;
        const Vec2 position = m.start + m.delta * t;
        target->setPosition(position);
        m.previous = position;
        // start + (end - start) can miss the end by a rounding error, so a MoveTo lands on the
        // stored position. It does so only while the start is unchanged; otherwise the jump would
        // wipe out what other moves added.
        if (m.kind == Kind::MoveTo && (m.flags & kBound) && t == 1.0f && m.start == m.originalStart) {
            target->setPosition(m.endPosition);
            m.previous = m.endPosition;
        }
    }
    void startJump(JumpOp& j) {
        j.start = j.previous = target->getPosition();
        if (j.kind == Kind::JumpTo) {
            j.originalStart = target->getPosition();
            j.delta = j.endPosition - j.originalStart;
        }
    }
    void updateJump(JumpOp& j, float t) {
        if (!(j.flags & kBound)) return;
        // The fraction of the current hop. With 2 jumps, t 0.75 gives 1.5, so phase 0.5 and a hop
        // of height * 4 * 0.5 * 0.5, the full height. At t 1 the phase is 0 and the node is down
        // again.
        const float phase = std::fmod(t * static_cast<float>(j.jumps), 1.0f);
        const float hop = j.height * 4.0f * phase * (1.0f - phase);
        j.start += target->getPosition() - j.previous;
        const Vec2 position = j.start + Vec2(j.delta.x * t, j.delta.y * t + hop);
        target->setPosition(position);
        j.previous = position;
        if (j.kind == Kind::JumpTo && (j.flags & kBound) && t == 1.0f && j.start == j.originalStart) {
            target->setPosition(j.endPosition);
            j.previous = j.endPosition;
        }
    }

    void updateSequence(std::uint32_t o, float t);
    void updateSpawn(std::uint32_t o, float t);
    void updateRepeat(std::uint32_t o, float t);
};

void Runner::start(std::uint32_t o) {
    Head& h = head(o);
    if (h.kind == Kind::External) {
        op<ExternalOp>(o).action->startWithTarget(target);
        return;
    }
    h.flags |= kBound;
    switch (h.kind) {
        case Kind::MoveBy:
        case Kind::MoveTo: startMove(op<MoveOp>(o)); break;
        case Kind::JumpBy:
        case Kind::JumpTo: startJump(op<JumpOp>(o)); break;
        case Kind::Scale: {
            ScaleOp& s = op<ScaleOp>(o);
            s.startX = target->getScaleX();
            s.startY = target->getScaleY();
            // The end is taken from the scale at each start, so repeated rounds compound: a factor
            // of 2 goes from 1 to 2, then from 2 to 4.
            if (s.by) {
                s.endX = s.startX * s.factorX;
                s.endY = s.startY * s.factorY;
            }
            break;
        }
        case Kind::RotateTo:
        case Kind::RotateBy: op<RotateOp>(o).startAngle = target->getRotation(); break;
        case Kind::Fade: op<FadeOp>(o).startOpacity = target->getOpacity(); break;
        case Kind::Tint: op<TintOp>(o).startColor = target->getColor(); break;
        case Kind::Sequence: {
            SequenceOp& s = op<SequenceOp>(o);
            // No child starts here. updateSequence starts each one when its turn comes, so it
            // reads the node as the children before it left it.
            s.current = 0;
            s.currentOffset = firstChild(o, sizeof(SequenceOp), s.count);
            s.currentStarted = false;
            break;
        }
        case Kind::Spawn: {
            const SpawnOp& s = op<SpawnOp>(o);
            std::uint32_t child = firstChild(o, sizeof(SpawnOp));
            // Marks from the last round would make updateSpawn skip those children for good. All
            // are cleared before the first start, so a stop() arriving between two starts finds no
            // stale mark either.
            for (std::uint32_t i = 0; i < s.count; ++i, child = head(child).end) head(child).flags &= ~kFinished;
            child = firstChild(o, sizeof(SpawnOp));
            for (std::uint32_t i = 0; i < s.count; ++i, child = head(child).end) start(child);
            break;
        }
        case Kind::Repeat: {
            RepeatOp& r = op<RepeatOp>(o);
            r.roundsDone = 0;
            // With zero times the child is never started, and updateRepeat returns before touching
            // it.
            if (r.times > 0) start(firstChild(o, sizeof(RepeatOp)));
            break;
        }
        case Kind::RepeatForever:
            op<ForeverOp>(o).elapsed = 0.0;
            start(firstChild(o, sizeof(ForeverOp)));
            break;
        case Kind::Ease: start(firstChild(o, sizeof(EaseOp))); break;
        default: break;  // instants and delays keep no start state
    }
}

// Children are stopped before the record drops its own flag. The node keeps whatever values the
// last update gave it.
void Runner::stop(std::uint32_t o) {
    Head& h = head(o);
    switch (h.kind) {
        case Kind::External: op<ExternalOp>(o).action->stop(); return;
        case Kind::Sequence: {
            SequenceOp& s = op<SequenceOp>(o);
            // Only the current child can be running: earlier ones were stopped as they finished
            // and later ones have not started.
            if (s.currentStarted && s.current < s.count && bound(s.currentOffset)) stop(s.currentOffset);
            s.currentStarted = false;
            break;
        }
        case Kind::Spawn: {
            const SpawnOp& s = op<SpawnOp>(o);
            std::uint32_t child = firstChild(o, sizeof(SpawnOp));
            for (std::uint32_t i = 0; i < s.count; ++i, child = head(child).end) {
                // A finished child was already stopped by updateSpawn.
                if (!(head(child).flags & kFinished) && bound(child)) stop(child);
            }
            break;
        }
        case Kind::Repeat:
        case Kind::RepeatForever:
        case Kind::Ease: {
            const std::size_t size = h.kind == Kind::Repeat          ? sizeof(RepeatOp)
                                     : h.kind == Kind::RepeatForever ? sizeof(ForeverOp)
                                                                     : sizeof(EaseOp);
            const std::uint32_t child = firstChild(o, size);
            if (bound(child)) stop(child);
            break;
        }
        default: break;
    }
    h.flags &= ~kBound;
}

void Runner::update(std::uint32_t o, float t) {
    Head& h = head(o);
    switch (h.kind) {
        case Kind::MoveBy:
        case Kind::MoveTo: updateMove(op<MoveOp>(o), t); return;
        case Kind::JumpBy:
        case Kind::JumpTo: updateJump(op<JumpOp>(o), t); return;
        case Kind::Scale: {
            const ScaleOp& s = op<ScaleOp>(o);
            if (s.flags & kBound) target->setScale(lerp(s.startX, s.endX, t), lerp(s.startY, s.endY, t));
            return;
        }
        case Kind::RotateTo: {
            const RotateOp& r = op<RotateOp>(o);
            // A plain blend of the numbers, with no search for the shorter way round: from 350 to
            // 10 it passes through 180.
            if (r.flags & kBound) target->setRotation(lerp(r.startAngle, r.value, t));
            return;
        }
        case Kind::RotateBy: {
            const RotateOp& r = op<RotateOp>(o);
            // Unlike a move, this sets the value from the stored start alone, so a rotation made
            // elsewhere during the action is overwritten.
            if (r.flags & kBound) target->setRotation(r.startAngle + r.value * t);
            return;
        }
        case Kind::Fade: {
            const FadeOp& f = op<FadeOp>(o);
            // An eased t may go beyond 1, and lerpByte clamps the result: from 200 to 250 at t 1.2
            // would be 260 and becomes 255.
            if (f.flags & kBound) target->setOpacity(lerpByte(f.startOpacity, f.endOpacity, t));
            return;
        }
        case Kind::Tint: {
            const TintOp& c = op<TintOp>(o);
            if (!(c.flags & kBound)) return;
            target->setColor({lerpByte(c.startColor.r, c.endColor.r, t), lerpByte(c.startColor.g, c.endColor.g, t),
                              lerpByte(c.startColor.b, c.endColor.b, t)});
            return;
        }
        case Kind::Delay: return;
        case Kind::Show:
            if (h.flags & kBound) target->setVisible(true);
            return;
        case Kind::Hide:
            if (h.flags & kBound) target->setVisible(false);
            return;
        case Kind::Place:
            if (h.flags & kBound) target->setPosition(op<PlaceOp>(o).position);
            return;
        case Kind::FlipX:
            if (h.flags & kBound) target->setFlippedX(op<FlipOp>(o).flipped);
            return;
        case Kind::CallFunc: {
            const CallOp& c = op<CallOp>(o);
            // Calling an empty std::function throws, hence the second test.
            if ((c.flags & kBound) && *c.func) (*c.func)();
            return;
        }
        case Kind::CallFuncN: {
            const CallNOp& c = op<CallNOp>(o);
            if ((c.flags & kBound) && *c.func) (*c.func)(target);
            return;
        }
        case Kind::RemoveSelf:
            if (h.flags & kBound) target->removeFromParent();
            return;
        case Kind::Sequence: updateSequence(o, t); return;
        case Kind::Spawn: updateSpawn(o, t); return;
        case Kind::Repeat: updateRepeat(o, t); return;
        case Kind::RepeatForever: return;  // stepped only as a root
        case Kind::Ease: {
            const EaseOp& e = op<EaseOp>(o);
            // The child takes the curved value as its own t. A composite child treats 1 or more as
            // its end, so a curve that gets there early also finishes it early.
            if (e.flags & kBound) update(firstChild(o, sizeof(EaseOp)), applyCurve(e.curve, e.param, t));
            return;
        }
        case Kind::External: op<ExternalOp>(o).action->update(t); return;
    }
}

// Turns t into seconds and compares them with the cumulative end times. For children of 1 s and 2
// s the ends are 1 and 3; t 0.5 gives 1.5 s, so the first child is finished with 1 and the second
// gets (1.5 - 1) / 2 = 0.25.
void Runner::updateSequence(std::uint32_t o, float t) {
    if (!bound(o)) return;
    const double* ends = doublesAfter(o, sizeof(SequenceOp));
    const float duration = head(o).duration;
    // At the end every remaining child is run through, even if rounding left its end time slightly
    // above the duration.
    const bool atEnd = t >= 1.0f;
    const double now = static_cast<double>(t) * duration;
    for (;;) {
        SequenceOp& s = op<SequenceOp>(o);
        if (!(s.current < s.count && (atEnd || now + kTimeEpsilon >= ends[s.current]))) break;
        const std::uint32_t child = s.currentOffset;
        // A child that one long frame passes over entirely is still started, updated to 1 and
        // stopped, so its effect is not lost.
        if (!s.currentStarted) {
            start(child);
            s.currentStarted = true;
        }
        update(child, 1.0f);
        if (!bound(o)) return;
        if (bound(child)) stop(child);
        ++s.current;
        // After the last child this points past the sequence's subtree, not at a record of it, so
        // it may be used only while current < count.
        s.currentOffset = head(child).end;
        s.currentStarted = false;
    }
    SequenceOp& s = op<SequenceOp>(o);
    if (s.current >= s.count) return;
    const std::uint32_t child = s.currentOffset;
    if (!s.currentStarted) {
        start(child);
        s.currentStarted = true;
    }
    const double begin = s.current == 0 ? 0.0 : ends[s.current - 1];
    const double length = ends[s.current] - begin;
    // A child without length gets 1 directly, which avoids dividing by zero.
    update(child, length > 0.0 ? static_cast<float>((now - begin) / length) : 1.0f);
}

void Runner::updateSpawn(std::uint32_t o, float t) {
    if (!bound(o)) return;
    const std::uint32_t count = op<SpawnOp>(o).count;
    const double now = static_cast<double>(t) * head(o).duration;
    std::uint32_t child = firstChild(o, sizeof(SpawnOp));
    for (std::uint32_t i = 0; i < count; ++i, child = head(child).end) {
        if (head(child).flags & kFinished) continue;
        const float length = head(child).duration;
        // A child of zero or negative duration always ends here, so the division below only sees
        // positive lengths. With t 0.75 of 2 s, now is 1.5: a 1 s child finishes, a 2 s child gets
        // 0.75.
        if (t >= 1.0f || reachesEnd(now, length)) {
            update(child, 1.0f);
            if (!bound(o)) return;
            if (bound(child)) stop(child);
            // Keeps the child from being updated or stopped again until start() clears the mark.
            head(child).flags |= kFinished;
        } else {
            update(child, static_cast<float>(now / length));
            if (!bound(o)) return;
        }
    }
}

void Runner::updateRepeat(std::uint32_t o, float t) {
    RepeatOp& r = op<RepeatOp>(o);
    if (!bound(o) || r.roundsDone >= r.times) return;
    const std::uint32_t child = firstChild(o, sizeof(RepeatOp));
    // Progress is counted in rounds: 3 times at t 0.5 is 1.5, so one round is completed and the
    // child then stands at 0.5. At the end it is set to the exact count, so no round is missed.
    const double progress = t >= 1.0f ? static_cast<double>(r.times) : static_cast<double>(t) * r.times;
    while (r.roundsDone < r.times && progress + kTimeEpsilon >= r.roundsDone + 1.0) {
        update(child, 1.0f);
        if (!bound(o)) return;
        if (bound(child)) stop(child);
        ++r.roundsDone;
        // After the last round the child stays stopped, and the update below is skipped for the
        // same reason.
        if (r.roundsDone < r.times) start(child);
    }
    if (r.roundsDone < r.times) update(child, static_cast<float>(progress - r.roundsDone));
}

}  // namespace

// ---- the program ----------------------------------------------------------------------

ActionProgram& ActionProgram::operator=(ActionProgram&& other) noexcept {
    // Without this test a self-move would free the block it is about to take over.
    if (this != &other) {
        release();
        _block = std::exchange(other._block, nullptr);
        _size = std::exchange(other._size, 0);
        _target = std::exchange(other._target, nullptr);
    }
    return *this;
}

// The size goes back with the block and must be the one it was allocated with. No destructors run,
// as the records hold only plain values and raw pointers; nor is the tree stopped.
void ActionProgram::release() {
    if (_block) Action::operator delete(_block, _size);
    _block = nullptr;
    _size = 0;
}

bool ActionProgram::build(Action& action, ActionProgramBuilder& builder) {
    static_assert(sizeof(Root) <= kRootSize);
    release();
    builder.clear();
    // Leaves the Root's room in the buffer as well, so offsets recorded while building hold
    // unchanged in the block.
    builder.addDoubles(kRootSize / sizeof(double));
    action.appendTo(builder);
    const auto& bytes = builder.bytes();
    if (builder.failed() || bytes.size() <= kRootSize) return false;
    const Kind rootKind = reinterpret_cast<const Head*>(bytes.data() + kRootSize)->kind;
    if (rootKind == Kind::External) return false;  // nothing to gain: the object steps itself
    // Blocks come from the actions' own free lists, so a steady frame allocates nothing.
    _size = bytes.size();
    _block = static_cast<std::byte*>(Action::operator new(_size));
    // A byte copy is enough because records refer to each other by offset. The Root is constructed
    // afterwards, since the copy covers its place too.
    std::memcpy(_block, bytes.data(), _size);
    Root* r = new (_block) Root;
    // Interval is the Root's default. The range test below relies on the order of Kind: a new
    // instant kind has to stand between Show and RemoveSelf.
    if (rootKind == Kind::RepeatForever) {
        r->mode = RootMode::Forever;
    } else if (rootKind >= Kind::Show && rootKind <= Kind::RemoveSelf) {
        r->mode = RootMode::Instant;
    }
    return true;
}

// Needs a successful build(), as the Root is read without a check. May be called again to run the
// same block from the beginning.
void ActionProgram::start(Node* target) {
    _target = target;
    Root& r = root();
    r.elapsed = 0.0;
    r.stepped = false;
    r.done = false;
    Runner{_block, _target}.start(kRootSize);
}

void ActionProgram::step(float dt) {
    Runner run{_block, _target};
    Root& r = root();
    constexpr std::uint32_t top = kRootSize;
    switch (r.mode) {
        case RootMode::Instant:  // ActionInstant::step
            if (r.done) return;
            // Set before the update, so a call-back that asks isDone() already gets true and a
            // nested step does nothing.
            r.done = true;
            run.update(top, 1.0f);
            return;
        case RootMode::Interval: {  // ActionInterval::step
            if (!run.bound(top)) return;
            r.stepped = true;
            // A zero or negative dt does not move time, but the update below still runs.
            if (dt > 0.0f) r.elapsed += dt;
            const float duration = run.head(top).duration;
            // The end is passed as exactly 1, which the exact landings and the composites depend
            // on; the test also keeps a zero duration out of the division.
            run.update(top, reachesEnd(r.elapsed, duration) ? 1.0f : static_cast<float>(r.elapsed / duration));
            return;
        }
        case RootMode::Forever: {  // RepeatForever::step
            if (!run.bound(top)) return;
            const std::uint32_t inner = top + static_cast<std::uint32_t>(sizeof(ForeverOp));
            double& elapsed = run.op<ForeverOp>(top).elapsed;
            const double length = run.head(inner).duration;
            // The loop below would never use up any time with a zero length, so this case is
            // handled apart and leaves `elapsed` alone.
            if (length <= 0.0) {  // an instant inner action: once per frame
                run.update(inner, 1.0f);
                if (!run.bound(top)) return;
                run.stop(inner);
                run.start(inner);
                return;
            }
            if (dt > 0.0f) elapsed += dt;
            // A long frame runs several full rounds: length 0.5 with 1.2 elapsed gives two,
            // leaving 0.2 and a last update at 0.4.
            for (unsigned rounds = 0; elapsed + kTimeEpsilon >= length; ++rounds) {
                if (rounds == kMaxRoundsPerStep) {
                    // Whole rounds beyond the limit are dropped, but the position within the round
                    // is kept.
                    elapsed = std::fmod(elapsed, length);
                    break;
                }
                run.update(inner, 1.0f);
                if (!run.bound(top)) return;
                if (run.bound(inner)) run.stop(inner);
                // The restart reads the node as the finished round left it, so a MoveBy carries on
                // from there.
                run.start(inner);
                // A round accepted up to kTimeEpsilon early would leave a tiny negative rest; it
                // becomes 0.
                elapsed = std::max(0.0, elapsed - length);
            }
            run.update(inner, static_cast<float>(elapsed / length));
            return;
        }
    }
}

bool ActionProgram::isDone() const {
    const Root& r = root();
    switch (r.mode) {
        case RootMode::Instant: return r.done;
        case RootMode::Forever: return false;
        case RootMode::Interval: break;
    }
    // Without `stepped`, an interval of zero duration would count as done before its first update
    // ever ran.
    return r.stepped && reachesEnd(r.elapsed, Runner{_block, _target}.head(kRootSize).duration);
}

// Frees nothing: the block stays until release(), and start() can run it again.
void ActionProgram::stop() { Runner{_block, _target}.stop(kRootSize); }

bool ActionProgram::isBound() const { return Runner{_block, _target}.bound(kRootSize); }

}  // namespace eng
