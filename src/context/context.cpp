// The lists of the context that answer through an index.
#include "context/context.h"

namespace tavik {

void Namelist::add(std::string_view name) {
    names_.emplace_back(name);
    index_.try_emplace(names_.back(), static_cast<std::uint32_t>(names_.size() - 1));
}

}  // namespace tavik
