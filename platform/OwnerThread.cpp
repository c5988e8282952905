#include "platform/OwnerThread.h"

#include <QLoggingCategory>
#include <QObject>
#include <QThread>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcOwnerThread, "mdv.threads")

// Carries a completion from the owner thread to the caller's: its signal reaches the context through a
// queued connection, which Qt drops when the context is destroyed.
class CompletionRelay : public QObject {
    Q_OBJECT
signals:
    void finished();
};

} // namespace

OwnerThread::OwnerThread(QString ownerName)
    : m_ownerName(std::move(ownerName)), m_thread(QThread::currentThread()), m_runner(new QObject) {}

OwnerThread::~OwnerThread() {
    delete m_runner;
}

void OwnerThread::claim() {
    QThread* current = QThread::currentThread();
    std::lock_guard lock(m_mutex);
    if (m_runner->thread() != current) {
        // Work already posted to the old owner still runs there (and is refused by the object).
        m_runner->deleteLater();
        m_runner = new QObject;
    }
    m_thread = current;
}

bool OwnerThread::isCurrent() const {
    return QThread::currentThread() == m_thread.load();
}

bool OwnerThread::admits(const char* call) const {
    if (isCurrent())
        return true;
    qCWarning(lcOwnerThread).noquote()
        << m_ownerName << "refused" << (call ? QString::fromLatin1(call) : QStringLiteral("a call"))
        << "from another thread; post the work to its thread instead";
    return false;
}

void OwnerThread::postWork(std::function<void()> work, QObject* context, std::function<void()> done) {
    CompletionRelay* relay = nullptr;
    if (context && done) {
        relay = new CompletionRelay;
        QObject::connect(relay, &CompletionRelay::finished, context, std::move(done), Qt::QueuedConnection);
    }
    std::lock_guard lock(m_mutex);
    if (relay)
        relay->moveToThread(m_runner->thread());
    QMetaObject::invokeMethod(
        m_runner,
        [work = std::move(work), relay] {
            work();
            if (relay) {
                emit relay->finished();
                delete relay;
            }
        },
        Qt::QueuedConnection);
}

} // namespace platform

#include "OwnerThread.moc"
