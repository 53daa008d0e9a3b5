/*
 * Checks both outcomes of a job: one records the thread it runs on, the other throws and must come
 * back as a failure with its message.
 */
#include "lib/context_thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <stdexcept>

namespace brivel {
namespace {

TEST(ContextThread, RunsTheJobOnANamedThreadWithAnEightMebibyteStack) {
  std::size_t stack = 0;
  // Sixteen bytes is the Linux limit for a thread name with its terminator; "brivel-context" needs
  // 15.
  char name[16] = {};
  bool other_thread = false;
  const auto caller = pthread_self();
  const auto result = run_on_context_thread("brivel-context", [&] {
    pthread_attr_t attributes;
    // Reads the attributes of the running thread, so the stack size is the real one and not the
    // requested one.
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
    pthread_getname_np(pthread_self(), name, sizeof name);
    other_thread = !pthread_equal(caller, pthread_self());
  });
  ASSERT_TRUE(result);
  // At least, not equal, because the system may round the size up.
  EXPECT_GE(stack, kContextStackSize);
  EXPECT_STREQ(name, "brivel-context");
  EXPECT_TRUE(other_thread);
}

TEST(ContextThread, AnExceptionOnTheThreadBecomesAFailure) {
  const auto result = run_on_context_thread("brivel-context", [] { throw std::runtime_error("bad constant"); });
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, ThreadFailure::Kind::JobFailed);
  EXPECT_EQ(result.error().message, "bad constant");
}

}  // namespace
}  // namespace brivel
