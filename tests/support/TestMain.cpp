// main() of every test executable: isolates the whole process first (see
// TestEnvironment.h), or runs a registered child when started as one.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TestEnvironment.h"

namespace tbx::test {
int RunChildIfAsked(int argc, char** argv);
}

namespace {
class ProcessIsolation : public ::testing::Environment {
 public:
  void SetUp() override { isolation_ = std::make_unique<tbx::test::ScopedIsolation>(); }
  void TearDown() override { isolation_.reset(); }

 private:
  std::unique_ptr<tbx::test::ScopedIsolation> isolation_;
};
}  // namespace

int main(int argc, char** argv) {
  const int childResult = tbx::test::RunChildIfAsked(argc, argv);
  if (childResult >= 0) return childResult;
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ProcessIsolation);
  return RUN_ALL_TESTS();
}
