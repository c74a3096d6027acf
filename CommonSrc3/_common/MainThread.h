// How the device services hand work to the main thread: the director's
// scheduler runs it at the start of the next frame. Safe from any thread.
#pragma once

#include <functional>

namespace main_thread {

using Poster = std::function<void(std::function<void()>)>;

void post(std::function<void()> work);
// Replaces the scheduler (tests run the queue themselves); an empty poster
// gives the scheduler back.
void setPoster(Poster poster);

}  // namespace main_thread
