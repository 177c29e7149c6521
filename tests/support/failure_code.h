#pragma once

#include "platform/failure.h"

namespace vocamira::test {

// The failure code an operation throws, or 0 when it succeeds.
template <typename Operation>
int CodeOf(Operation operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.code;
  }
  return 0;
}

}  // namespace vocamira::test
