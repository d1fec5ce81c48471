// The name tables: the hash, the flat index and the compact list of views.
#include "context/names.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace tavik {

void Hashindex::clear() {
    if (slots_.size() > 1024)
        resize(0);
    else
        std::fill(slots_.begin(), slots_.end(), 0);
}

// Twice as large, and at least what entries need: the names are hashed again as an
// index grows, about once each over its growth.
std::size_t Hashindex::grown(std::size_t entries) const {
    return std::max(slots_.size() * 2, needed(entries) + 1);
}

std::size_t Hashindex::sized(std::size_t size) {
    if (size > (std::size_t{1} << 32)) throw std::bad_alloc();  // more names than a slot can number
    return std::max(size, SMALLEST);
}

void Hashindex::resize(std::size_t size) {
    if (size == 0) {
        std::vector<std::uint32_t>(1, 0).swap(slots_);
        size_ = 1;
        limit_ = 0;
        mask_ = 0;
        tagmask_ = ~0u;
        return;
    }
    size = sized(size);
    std::vector<std::uint32_t>().swap(slots_);  // given back first: no moment holds both
    slots_.assign(size, 0);
    size_ = size;
    limit_ = std::min(size * eighths_ / 8, size - 1);  // a probe always meets a free slot
    const auto bits = static_cast<unsigned>(std::bit_width(limit_));
    if (bits > 31) throw std::bad_alloc();  // no bit left for the tag
    mask_ = (std::uint32_t{1} << bits) - 1;
    tagmask_ = ~mask_;
}

void Viewlog::pushrare(std::string_view v) {
    if (size_ == chunks_.size() * CHUNK) chunks_.emplace_back(new Chunk);
    const auto at = reinterpret_cast<std::uintptr_t>(v.data());
    if (size_ == 0) base_ = at;
    const auto off = static_cast<std::intptr_t>(at - base_);
    unsigned char* r = chunks_[size_ / CHUNK]->rec + size_ % CHUNK * REC;
    std::int32_t at32;
    if (v.size() < WIDE && off >= INT32_MIN && off <= INT32_MAX) {
        at32 = static_cast<std::int32_t>(off);
        r[4] = static_cast<std::uint8_t>(v.size());
    } else {
        if (wide_.size() >= static_cast<std::size_t>(INT32_MAX)) throw std::bad_alloc();
        wide_.push_back(v);
        at32 = static_cast<std::int32_t>(wide_.size() - 1);
        r[4] = WIDE;
    }
    std::memcpy(r, &at32, 4);
    ++size_;
}

void Viewlog::pop_back() {
    --size_;
    if (chunks_[size_ / CHUNK]->rec[size_ % CHUNK * REC + 4] == WIDE) wide_.pop_back();
}

void Viewlog::clear() {
    chunks_.clear();
    wide_.clear();
    size_ = 0;
}

const char* Textstore::keep(std::string_view text) {
    const std::size_t n = text.size() + 1;
    char* at;
    if (n > CHUNK / 4) {  // a long text takes a chunk of its own; the open one stays open
        chunks_.emplace_back(new char[n]);
        at = chunks_.back().get();
        if (chunks_.size() > 1) std::swap(chunks_.back(), chunks_[chunks_.size() - 2]);
        if (chunks_.size() == 1) used_ = CHUNK;
    } else {
        if (used_ + n > CHUNK) {
            chunks_.emplace_back(new char[CHUNK]);
            used_ = 0;
        }
        at = chunks_.back().get() + used_;
        used_ += n;
    }
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at[text.size()] = '\0';
    return at;
}

// A list filled whole before it is asked, as the labels are, meets names that lie far
// apart in a large text: the bytes of a name AHEAD entries on are loaded while this one
// is hashed, so the misses overlap.
void Namelist::indexrest() const {
    for (std::size_t k = indexed_; k < names_.size(); ++k) {
        if (k + AHEAD < names_.size()) __builtin_prefetch(names_[k + AHEAD].data());
        const std::string_view name = names_[k];
        const auto i = static_cast<std::uint32_t>(k);
        const std::uint64_t h = namehash(name);
        index_.findorput(h, i, k + 1, [&](std::uint32_t j) { return samename(names_[j], name); }, hashof());
        filter_.add(h);
    }
    indexed_ = names_.size();
}

bool Namelist::hasafter(std::string_view name) {
    const std::uint32_t at = find(name, namehash(name));
    if (at == Hashindex::NONE) return false;
    next_ = at + std::size_t{1};
    return true;
}

bool Namelist::insert(std::string_view name, std::uint64_t h) {
    if (findorput(name, h) != Hashindex::NONE) return false;
    names_.push_back(name);
    indexed_ = names_.size();
    filter_.add(h);
    return true;
}

std::uint32_t Namelist::enter(std::string_view name, std::uint64_t h) {
    const std::uint32_t at = findorput(name, h);
    if (at != Hashindex::NONE) return at;
    names_.push_back(name);
    indexed_ = names_.size();
    filter_.add(h);
    return static_cast<std::uint32_t>(names_.size() - 1);
}

// The index is sized for the whole list first, so the names not indexed yet go into
// it without its growing; the filter takes the names indexed already anew.
void Namelist::fit() {
    index_.fit(names_.size(), hashof());
    filter_.size(names_.size());
    for (std::size_t k = 0; k < indexed_; ++k) filter_.add(namehash(names_[k]));
    indexrest();
}

}  // namespace tavik
