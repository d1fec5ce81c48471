// The name tables: the hash, the flat index and the compact list of views.
#include "context/names.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace tavik {

std::uint64_t namehash(std::string_view name) {
    constexpr std::uint64_t K = 0x9E3779B97F4A7C15u;
    std::uint64_t h = name.size() * K;
    const char* p = name.data();
    std::size_t n = name.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * K;
        h ^= h >> 32;
    }
    std::uint64_t w = 0;  // the last 1 to 7 bytes, in two loads that may overlap
    if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        w = a | std::uint64_t{b} << 32;
    } else if (n > 0) {
        w = std::uint64_t{static_cast<unsigned char>(p[0])} | std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
            std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16;
    }
    h = (h ^ w) * K;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9u;
    return h ^ (h >> 32);
}

void Hashindex::clear() {
    if (slots_.size() > 1024)
        resize(0);
    else
        std::fill(slots_.begin(), slots_.end(), 0);
}

// Half as large again, and at least what entries need.
std::size_t Hashindex::grown(std::size_t entries) const {
    return std::max({slots_.size() + slots_.size() / 2, entries + entries / 4 + 2, std::size_t{8}});
}

void Hashindex::resize(std::size_t size) {
    if (size == 0) {
        std::vector<std::uint32_t>().swap(slots_);
    } else {
        slots_.assign(size, 0);
    }
    limit_ = size * 4 / 5;  // linear probes stay short up to four fifths full
    bits_ = static_cast<unsigned>(std::bit_width(limit_));
    if (bits_ > 31) throw std::bad_alloc();  // more names than a slot can number
}

void Hashindex::place(std::uint64_t h, std::uint32_t i) {
    std::size_t pos = home(h);
    while (slots_[pos] != 0) pos = next(pos);
    slots_[pos] = (tagof(h) << bits_) | (i + 1);
}

void Viewlog::push_back(std::string_view v) {
    if (size_ == chunks_.size() * CHUNK) chunks_.emplace_back(new Chunk);
    const auto at = reinterpret_cast<std::uintptr_t>(v.data());
    if (size_ == 0) base_ = at;
    const auto off = static_cast<std::intptr_t>(at - base_);
    Chunk& c = *chunks_[size_ / CHUNK];
    const std::size_t k = size_ % CHUNK;
    if (v.size() < WIDE && off >= INT32_MIN && off <= INT32_MAX) {
        c.off[k] = static_cast<std::int32_t>(off);
        c.len[k] = static_cast<std::uint8_t>(v.size());
    } else {
        if (wide_.size() >= static_cast<std::size_t>(INT32_MAX)) throw std::bad_alloc();
        wide_.push_back(v);
        c.off[k] = static_cast<std::int32_t>(wide_.size() - 1);
        c.len[k] = WIDE;
    }
    ++size_;
}

void Viewlog::pop_back() {
    --size_;
    if (chunks_[size_ / CHUNK]->len[size_ % CHUNK] == WIDE) wide_.pop_back();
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

void Namelist::put(std::uint64_t h) {
    index_.put(h, static_cast<std::uint32_t>(names_.size() - 1), names_.size(),
               [&](std::uint32_t i) { return namehash(names_[i]); });
}

void Namelist::add(std::string_view name, std::uint64_t h) {
    const bool first = find(name, h) == Hashindex::NONE;
    names_.push_back(name);
    if (first) put(h);
}

bool Namelist::insert(std::string_view name, std::uint64_t h) {
    if (find(name, h) != Hashindex::NONE) return false;
    names_.push_back(name);
    put(h);
    return true;
}

void Namelist::fit() {
    index_.fit(names_.size(), [&](std::uint32_t i) { return namehash(names_[i]); });
}

}  // namespace tavik
