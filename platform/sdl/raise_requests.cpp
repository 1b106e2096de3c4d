/*
 * Hands the doorbell's descriptor to events_, whose callback captures this, so the object must not
 * move.
 */
#include "platform/sdl/raise_requests.h"

namespace iconbook {

RaiseRequests::RaiseRequests(const std::string& desk_directory, int bell)
    : bell_(desk_directory),
      events_(
          bell_.descriptor(), [this] { return bell_.AnswerRing(); }, bell) {}

}  // namespace iconbook
