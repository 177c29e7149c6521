#include "app/destinations.h"

#include <stdexcept>

namespace vocamira {

Next NotConnected(App&) {
  throw std::logic_error("a screen hands over to a destination that shell/ did not connect");
}

}  // namespace vocamira
