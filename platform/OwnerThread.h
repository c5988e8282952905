#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

class QObject;
class QThread;

namespace platform {

// The thread that owns an object that is not thread-safe (a database connection, a cache over it): the
// thread that made the object, until another one claims it. A call from any other thread is refused and
// logged. Work started elsewhere is posted to the owner thread, and its completion comes back on the
// caller's thread:
//     store.post([](Store& s) { return s.count(); }, this, [](int n) { ... });
// `this` (the context) lives on the calling thread, whose event loop then delivers the completion; when
// the context is destroyed first, the completion is dropped. The work itself always runs.
class OwnerThread {
public:
    // The name goes into the log line of a refused call ("Chat store").
    explicit OwnerThread(QString ownerName);
    ~OwnerThread();
    OwnerThread(const OwnerThread&) = delete;
    OwnerThread& operator=(const OwnerThread&) = delete;

    // The calling thread owns the object from now on.
    void claim();
    bool isCurrent() const;
    // True on the owner thread; otherwise logs the refused call and returns false.
    bool admits(const char* call = nullptr) const;

    // Runs work() on the owner thread from its event loop, then done(result) (done() for work without a
    // result) on the context's thread.
    template <typename Work, typename Done> void post(Work work, QObject* context, Done done) {
        using Result = std::invoke_result_t<Work&>;
        if constexpr (std::is_void_v<Result>) {
            postWork(std::move(work), context, std::move(done));
        } else {
            auto result = std::make_shared<std::optional<Result>>();
            postWork([work = std::move(work), result]() mutable { result->emplace(work()); }, context,
                     [done = std::move(done), result]() mutable { done(std::move(**result)); });
        }
    }

private:
    void postWork(std::function<void()> work, QObject* context, std::function<void()> done);

    QString m_ownerName;
    std::atomic<QThread*> m_thread;
    mutable std::mutex m_mutex;  // guards m_runner
    QObject* m_runner = nullptr; // lives on the owner thread; posted work runs through it
};

} // namespace platform
