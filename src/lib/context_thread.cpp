/*
 * Shares one Job on the caller's stack with a new thread, which runs the body and notes any
 * exception there. The caller joins before it reads the outcome or returns, and this keeps the
 * borrowed pointers valid. If the thread cannot be set up, the job has not run.
 */
#include "lib/context_thread.hpp"

#include <pthread.h>

#include <cstring>
#include <exception>

namespace brivel {

namespace {

struct Job {
  const char* name;
  const std::function<void()>* body;
  std::string error;
  bool failed = false;
};

void* run_job(void* data) {
  auto* job = static_cast<Job*>(data);
  // Linux allows 15 characters and a terminator; a longer name is refused and the thread keeps the
  // one it had.
  pthread_setname_np(pthread_self(), job->name);
  try {
    (*job->body)();
  } catch (const std::exception& error) {
    job->failed = true;
    job->error = error.what();
  } catch (...) {
    job->failed = true;
    job->error = "unknown error";
  }
  return nullptr;
}

}  // namespace

Result<std::monostate, ThreadFailure> run_on_context_thread(const char* name, const std::function<void()>& job) {
  Job state{name, &job, {}, false};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  int status = pthread_attr_setstacksize(&attributes, kContextStackSize);
  pthread_t thread{};
  if (status == 0) status = pthread_create(&thread, &attributes, run_job, &state);
  pthread_attr_destroy(&attributes);
  // The pthread calls return their error code and do not set errno, so the text comes from status.
  if (status != 0) return Err(ThreadFailure{ThreadFailure::Kind::CannotCreate, std::strerror(status)});
  pthread_join(thread, nullptr);
  if (state.failed) return Err(ThreadFailure{ThreadFailure::Kind::JobFailed, state.error});
  return std::monostate{};
}

}  // namespace brivel
