/*
 * Builds the shared state on first use; a reset destroys it, invalidating references G() returned
 * earlier.
 */
#include "SharedState.h"

#include <memory>

namespace {
std::unique_ptr<SharedState>& holder()
{
    static std::unique_ptr<SharedState> s = std::make_unique<SharedState>();
    return s;
}
} // namespace

SharedState& G() { return *holder(); }

void resetSharedState() { holder() = std::make_unique<SharedState>(); }
