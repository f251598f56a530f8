#pragma once
// Work aside that the window's thread never waits for (a read over every profile, the
// profile list's sorts, ranks and counts) runs on threads that give way to the window's
// thread and to the engine's commits when every processor is busy. At a million profiles
// such work keeps several processors busy for seconds; at the program's normal priority it
// takes its share of a processor from the window's thread, and a click whose own work takes
// 100 ms of CPU would hold the window two or three times that on a loaded machine.
//
// Only for work that the window's thread does not wait on and that holds no lock the window's
// thread takes: a commit or flush aside, and the return of freed memory (which holds the
// allocator's arenas), stay on the threads of normal priority.
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace BackgroundWork {
// The pool of such threads.
QThreadPool* Pool();
// Lowers the priority of the calling thread, once, unless it is the window's (the main)
// thread: for the work of a pool's map, which may run on a thread that ran no task of Run.
void LowerThisThread();

// Runs work on the pool, as QtConcurrent::run does on the global one.
template <class Work>
auto Run(Work&& work) {
    return QtConcurrent::run(Pool(), [work = std::forward<Work>(work)]() mutable {
        LowerThisThread();
        return work();
    });
}
}  // namespace BackgroundWork
