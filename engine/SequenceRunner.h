#pragma once
// Owns every running sequence and delayed call, and resumes them in the frame phases the
// engine loop calls. Entries belong to a component and die with it.
#include <functional>
#include <vector>

#include "engine/Sequence.h"

namespace engine {

class SequenceRunner {
public:
    static SequenceRunner& Get();

    SequenceId Start(Sequence::Handle handle, Component* owner);
    void Stop(SequenceId id);
    void StopAll(Component* owner);

    long Invoke(Component* owner, std::function<void()> call, double delay, double period);
    void CancelInvokes(Component* owner);
    bool IsInvoking(const Component* owner) const;
    void ForgetOwner(Component* owner);  // component destroyed

    // Frame phases.
    void ResumeTimed();      // after Update: seconds, next frame, predicates, children, Invokes
    void ResumeEndOfFrame();  // after drawing
    void Clear();
    size_t runningCount() const;

    // The owner of the sequence currently running (children started from it inherit it).
    Component* currentOwner() const { return currentOwner_; }

private:
    struct Entry {
        long id;
        Sequence::Handle handle;
        Component* owner;
        bool stopped = false;
        bool running = false;
    };
    struct Delayed {
        long id;
        Component* owner;
        std::function<void()> call;
        double at;
        double period;  // 0: once
        bool cancelled = false;
    };
    bool Ready(Entry& e, bool endOfFrame) const;
    void ResumeEntry(size_t index);
    void Sweep();

    std::vector<Entry> entries_;
    std::vector<Delayed> delayed_;
    long nextId_ = 1;
    Component* currentOwner_ = nullptr;
    Sequence::Handle currentHandle_{};
};

}  // namespace engine
