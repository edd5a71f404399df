#pragma once

#include <gtest/gtest.h>

/// Fails a test that leaves a thread or a handle behind.
class LeakCheckedTest : public testing::Test {
 protected:
  LeakCheckedTest();
  ~LeakCheckedTest() override;

  /// The threads that have been added since the test began.
  int ExtraThreads() const;
  [[nodiscard]] bool ComesToExtraThreads(int count) const;

 private:
  int threadsBefore;
  int handlesBefore;
};
