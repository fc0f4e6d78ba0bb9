/*
 * Keeps the started sequences and delayed calls of all components and resumes them when their wait
 * is over. An awaiter only records in the coroutine's promise what it waits for; Ready tests that
 * record, and ResumeEntry runs the coroutine to its next wait. ResumeTimed serves timed, frame,
 * predicate and child waits and then delayed calls, while ResumeEndOfFrame serves only
 * end-of-frame waits. Stopping just marks entries, and Sweep destroys them once they are not
 * running.
 */
#include "engine/SequenceRunner.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

SequenceRunner& SequenceRunner::Get() {
    static SequenceRunner runner;
    return runner;
}

// Rethrows the active exception to find its type. Nothing escapes, so the coroutine goes on to its
// final suspend and sets done, which lets a waiting parent continue.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Sequence stopped by exception: ") + e.what());
    } catch (...) {
        Log::Error("Sequence stopped by an unknown exception");
    }
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
    h.promise().wait = WaitKind::Seconds;
    h.promise().resumeAt = Time::time() + seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().frameRequested = Time::frameCount();
}

void EndOfFrame::await_suspend(Sequence::Handle h) const { h.promise().wait = WaitKind::EndOfFrame; }

void WaitUntil::await_suspend(Sequence::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().until = std::move(predicate);
}

bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
    if (!child.valid()) return false;
    // Take the shared flag before starting: Start may finish and destroy the child, and the flag
    // must outlive its frame.
    auto done = child.handle_.promise().done;
    SequenceRunner::Get().Start(child.Release(), SequenceRunner::Get().currentOwner());
    if (*done) return false;  // finished without waiting: carry on at once
    parent.promise().wait = WaitKind::Child;
    parent.promise().childDone = done;
    return true;
}

// The first stretch runs before this returns. A sequence that never waits is already destroyed by
// then, and its id matches no entry. A null handle gives the zero id.
SequenceId SequenceRunner::Start(Sequence::Handle handle, Component* owner) {
    if (!handle) return {};
    long id = nextId_++;
    entries_.push_back({id, handle, owner});
    ResumeEntry(entries_.size() - 1);
    Sweep();
    return SequenceId{id};
}

void SequenceRunner::ResumeEntry(size_t index) {
    // This reference may dangle once the coroutine runs, so the id and handle are copied and the
    // entry is looked up again afterwards. The running flag keeps Sweep from destroying a frame
    // that is still executing, even if the sequence stops itself. Restoring the previous owner
    // matters when one sequence starts another.
    Entry& e = entries_[index];
    long id = e.id;
    Sequence::Handle h = e.handle;
    e.running = true;
    h.promise().wait = WaitKind::None;
    Component* prevOwner = currentOwner_;
    currentOwner_ = e.owner;
    h.resume();  // may start more sequences and grow entries_
    currentOwner_ = prevOwner;
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& x) { return x.id == id; });
    if (it != entries_.end()) it->running = false;
}

void SequenceRunner::Stop(SequenceId id) {
    for (auto& e : entries_)
        if (e.id == id.value) e.stopped = true;
    Sweep();
}

void SequenceRunner::StopAll(Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.stopped = true;
    Sweep();
}

long SequenceRunner::Invoke(Component* owner, std::function<void()> call, double delay, double period) {
    long id = nextId_++;
    delayed_.push_back({id, owner, std::move(call), Time::time() + delay, period});
    return id;
}

// Only marks, because this may be called from inside a delayed call while ResumeTimed is walking
// the list.
void SequenceRunner::CancelInvokes(Component* owner) {
    for (auto& d : delayed_)
        if (d.owner == owner) d.cancelled = true;
}

bool SequenceRunner::IsInvoking(const Component* owner) const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [owner](const Delayed& d) { return d.owner == owner && !d.cancelled; });
}

void SequenceRunner::ForgetOwner(Component* owner) {
    StopAll(owner);
    CancelInvokes(owner);
}

bool SequenceRunner::Ready(Entry& e, bool endOfFrame) const {
    if (e.stopped || e.running || e.handle.done()) return false;
    auto& p = e.handle.promise();
    if (endOfFrame) return p.wait == WaitKind::EndOfFrame;
    switch (p.wait) {
        // The small tolerance absorbs rounding in summed frame times.
        case WaitKind::Seconds: return Time::time() + 1e-6 >= p.resumeAt;
        // Strictly later: a wait requested in frame 10 is ready from frame 11.
        case WaitKind::NextFrame: return Time::frameCount() > p.frameRequested;
        case WaitKind::Until: return !p.until || p.until();
        case WaitKind::Child: return !p.childDone || *p.childDone;
        case WaitKind::None: return false;
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void SequenceRunner::ResumeTimed() {
    // Entries started during this phase wait for the next one.
    std::vector<long> ids;
    // Ids rather than indexes, since a resumed sequence can add or erase entries.
    ids.reserve(entries_.size());
    for (auto& e : entries_) ids.push_back(e.id);
    for (long id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& x) { return x.id == id; });
        if (it == entries_.end() || !Ready(*it, false)) continue;
        ResumeEntry(static_cast<size_t>(it - entries_.begin()));
    }
    // A child that finished this phase lets its parent go on in the same phase.
    for (bool progressed = true; progressed;) {
        progressed = false;
        for (size_t i = 0; i < entries_.size(); ++i) {
            auto& p = entries_[i].handle.promise();
            // Only child waits are repeated here; a loop on WaitForSeconds(0) would otherwise be
            // ready forever within this phase. Parents usually sit before their children, so a
            // finished grandchild may need one pass per level.
            if (p.wait == WaitKind::Child && Ready(entries_[i], false)) {
                ResumeEntry(i);
                progressed = true;
            }
        }
    }
    Sweep();

    double now = Time::time();
    // Calls added by the calls below wait for the next phase.
    size_t count = delayed_.size();
    for (size_t i = 0; i < count; ++i) {
        if (delayed_[i].cancelled || now + 1e-6 < delayed_[i].at) continue;
        auto call = delayed_[i].call;  // the call may add delayed entries
        // Stepping from the planned time avoids drift. With period 0.1, planned 1.0 and now 1.35,
        // it runs once and is planned for 1.1, catching up one call per phase. A single call is
        // marked before it runs, so IsInvoking no longer counts it.
        if (delayed_[i].period > 0)
            delayed_[i].at += delayed_[i].period;
        else
            delayed_[i].cancelled = true;
        call();
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return d.cancelled; }),
                   delayed_.end());
}

void SequenceRunner::ResumeEndOfFrame() {
    // The size is read afresh each time, so a sequence started here that awaits EndOfFrame can
    // resume in this same pass. One that awaits it again is already behind the index and waits a
    // frame.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (Ready(entries_[i], true)) ResumeEntry(i);
    Sweep();
}

void SequenceRunner::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->running && (it->stopped || it->handle.done())) {
            // Release gave the handle up, so the runner must destroy the frame itself.
            it->handle.destroy();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void SequenceRunner::Clear() {
    for (auto& e : entries_) e.stopped = true;
    // A sequence that is running now survives this and goes at a later Sweep.
    Sweep();
    delayed_.clear();
}

size_t SequenceRunner::runningCount() const { return entries_.size(); }

}  // namespace engine
