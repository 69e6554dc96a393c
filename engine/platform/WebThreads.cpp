// Threads in the browser build: the page runs on one thread, so a thread the engine starts runs
// to its end right where it is started. The engine only starts threads for work that needs
// nothing from its starter (painting textures, baking tiles), so the results are the same, only
// later. No worker pool means start-up can never wait on a pool that ran out, and the page needs
// no SharedArrayBuffer, which a phone on plain http:// (scripts/web --host) would not have.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

#include <pthread.h>

#include <cerrno>

extern "C" {

int pthread_create(pthread_t* thread, const pthread_attr_t*, void* (*start)(void*), void* argument) {
  start(argument);
  // Any non-null id: std::thread treats a null one as "not a thread".
  *thread = reinterpret_cast<pthread_t>(static_cast<unsigned long>(1));
  return 0;
}

int pthread_join(pthread_t, void** result) {
  if (result) *result = nullptr;  // it ended when it was started
  return 0;
}

int pthread_detach(pthread_t) { return 0; }

}  // extern "C"

#endif
