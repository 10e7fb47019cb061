// Qt takes the first thread that makes one of its objects for the program's main thread.
// The readers and writers here run on a batch's worker threads too, and were a worker
// the first, Qt would free that thread's data when it ended while Qt's own objects still
// pointed at it: the heap would be corrupted at exit. Made before main() starts, on the
// thread that runs it, this claim settles the main thread before any worker exists, in
// every program that links these readers (the build adds this object to each of them
// directly, as an archive member nothing refers to would be left out).
#include <QThread>

namespace {

[[maybe_unused]] const QThread* const kQtMainThread = QThread::currentThread();

}  // namespace
