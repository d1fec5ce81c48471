// The tables of names that grow with the source. Each keeps its names in the order
// they came and answers a lookup through a flat hash index beside them, so a lookup
// costs one hash of the name and a probe or two whatever the table's size; a name
// looked up in several tables is hashed once. The names are views into texts that
// outlive the tables (the source, an include file), never copies, and the large
// lists keep a view in 5 bytes.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavik {

// The hash every table uses.
inline std::uint64_t namehash(std::string_view name) {
    constexpr std::uint64_t K = 0x9E3779B97F4A7C15u;
    std::uint64_t h = name.size() * K;
    const char* p = name.data();
    std::size_t n = name.size();
    std::uint64_t w = 0;  // the last bytes: 8 of a longer name, which may overlap the words before
    if (n >= 8) {
        for (; n > 8; p += 8, n -= 8) {
            std::memcpy(&w, p, 8);
            h = (h ^ w) * K;
            h ^= h >> 32;
        }
        std::memcpy(&w, p + n - 8, 8);
    } else if (n >= 4) {  // 4 to 7 bytes in two loads that may overlap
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

// Whether the first and last W bytes of two texts of length n >= sizeof(W) agree; the
// two loads may overlap, so together they cover every byte up to twice W.
template <typename W>
inline bool sameends(const char* a, const char* b, std::size_t n) {
    W a0, a1, b0, b1;
    std::memcpy(&a0, a, sizeof(W));
    std::memcpy(&a1, a + n - sizeof(W), sizeof(W));
    std::memcpy(&b0, b, sizeof(W));
    std::memcpy(&b1, b + n - sizeof(W), sizeof(W));
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

// Whether two names are the same bytes; a short name is compared without a call.
inline bool samename(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
    if (n >= 8) return sameends<std::uint64_t>(a.data(), b.data(), n);
    if (n >= 4) return sameends<std::uint32_t>(a.data(), b.data(), n);
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The flat index of a list: for each distinct key, the position of its first entry.
// A slot is 4 bytes: the position plus one in its low bits and, above them, the same
// bits of the low half of the key's hash as a tag, which spares a probe most entries
// that are not the one sought; the high half of the hash places the slot. A slot does
// not keep the hash whole, so an index that grows, or a slot moved by an erase, asks
// the list for the hash of an entry: hashof(i). The list says how its entries
// compare: same(i), entry i has the key sought. How full the index may grow is the
// list's choice, in eighths: a list asked on nearly every operand, mostly for names
// it does not hold, wants short probes (OFTEN); a list asked rarely, its room (RARELY).
class Hashindex {
public:
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;
    static constexpr unsigned OFTEN = 4;   // at most half full
    static constexpr unsigned RARELY = 6;  // at most three quarters full: probes stay a few slots long

    explicit Hashindex(unsigned eighths = OFTEN) : eighths_(eighths) {}

    // The position of the first entry of the key with hash h, or NONE.
    template <typename Same>
    std::uint32_t find(std::uint64_t h, Same same) const {
        const auto tag = static_cast<std::uint32_t>(h);
        for (std::size_t pos = home(h);; pos = next(pos)) {
            const std::uint32_t s = slots_[pos];
            if (s == 0) return NONE;
            if (((s ^ tag) & tagmask_) == 0 && same((s & mask_) - 1)) return (s & mask_) - 1;
        }
    }

    // Loads the slot a find of h starts at, so that its cache miss overlaps other work.
    void prefetch(std::uint64_t h) const { __builtin_prefetch(&slots_[home(h)]); }

    // find, and where the key is not indexed, entry i indexed under h in the free slot
    // that ended the probe; entries is how many the list holds with i among them.
    template <typename Same, typename Hashof>
    std::uint32_t findorput(std::uint64_t h, std::uint32_t i, std::size_t entries, Same same, Hashof hashof) {
        if (entries > limit_) rebuild(grown(entries), entries, hashof);
        const auto tag = static_cast<std::uint32_t>(h);
        std::size_t pos = home(h);
        for (;; pos = next(pos)) {
            const std::uint32_t s = slots_[pos];
            if (s == 0) break;
            if (((s ^ tag) & tagmask_) == 0 && same((s & mask_) - 1)) return (s & mask_) - 1;
        }
        slots_[pos] = slot(h, i);
        return NONE;
    }

    // Indexes entry i, whose key is not indexed yet, under h; entries is how many the
    // list holds, i among them.
    template <typename Hashof>
    void put(std::uint64_t h, std::uint32_t i, std::size_t entries, Hashof hashof) {
        if (entries > limit_) rebuild(grown(entries), entries, hashof);
        place(h, i);
    }

    // Takes entry i, indexed under h, out of the index; the later entries of its
    // cluster move up so no probe stops short of them.
    template <typename Hashof>
    void erase(std::uint64_t h, std::uint32_t i, Hashof hashof) {
        std::size_t hole = home(h);
        while ((slots_[hole] & mask_) - 1 != i) hole = next(hole);
        slots_[hole] = 0;
        for (std::size_t pos = next(hole); slots_[pos] != 0; pos = next(pos)) {
            const std::size_t want = home(hashof((slots_[pos] & mask_) - 1));
            // The slot may fill the hole unless its home lies cyclically in (hole, pos].
            const bool stays = hole < pos ? (want > hole && want <= pos) : (want > hole || want <= pos);
            if (stays) continue;
            slots_[hole] = slots_[pos];
            slots_[pos] = 0;
            hole = pos;
        }
    }

    // Rebuilds the index at the size that entries need, no larger, unless it is at
    // that size already.
    template <typename Hashof>
    void fit(std::size_t entries, Hashof hashof) {
        if (sized(needed(entries)) != slots_.size()) rebuild(needed(entries), entries, hashof);
    }

    // Forgets every entry; a large index is given back.
    void clear();

private:
    // The fewest slots: a short list, such as a frame, is asked mostly for names it
    // does not hold, and an index mostly empty answers those at the first slot.
    static constexpr std::size_t SMALLEST = 64;

    // A slot's home scales the high half of its hash to the index's size, which need
    // not be a power of two: a list complete or large takes the room it needs, not the
    // next power. An index that holds nothing yet has one free slot, so a lookup needs
    // no test first.
    std::size_t home(std::uint64_t h) const { return static_cast<std::size_t>(((h >> 32) * size_) >> 32); }
    std::size_t next(std::size_t pos) const { return pos + 1 == size_ ? 0 : pos + 1; }
    std::uint32_t slot(std::uint64_t h, std::uint32_t i) const { return (static_cast<std::uint32_t>(h) & tagmask_) | (i + 1); }
    std::size_t needed(std::size_t entries) const { return entries * 8 / eighths_ + 1; }
    std::size_t grown(std::size_t entries) const;
    static std::size_t sized(std::size_t size);  // the slots an index of size takes
    void resize(std::size_t size);               // empty, at sized(size), or of one slot for 0
    void place(std::uint64_t h, std::uint32_t i) {
        std::size_t pos = home(h);
        while (slots_[pos] != 0) pos = next(pos);
        slots_[pos] = slot(h, i);
    }

    // The entries are placed anew in their list's order, so the list and its names are
    // read where they lie, not in the order of the old slots; entries is how many the
    // list holds. Only a bit for each entry marks the indexed ones meanwhile: the old
    // slots are given back before the new are taken, so a growing index never holds
    // both.
    template <typename Hashof>
    void rebuild(std::size_t size, std::size_t entries, Hashof hashof) {
        std::vector<std::uint64_t> indexed((entries + 63) / 64, 0);
        for (const std::uint32_t s : slots_) {
            if (s == 0) continue;
            const std::uint32_t i = (s & mask_) - 1;
            indexed[i / 64] |= std::uint64_t{1} << (i % 64);
        }
        resize(size);
        for (std::size_t w = 0; w < indexed.size(); ++w)
            for (std::uint64_t bits = indexed[w]; bits != 0; bits &= bits - 1) {
                const auto i = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
                place(hashof(i), i);
            }
    }

    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(1, 0);
    std::size_t size_ = 1;           // of slots_
    std::uint32_t mask_ = 0;         // the bits of a slot that hold the position
    std::uint32_t tagmask_ = ~0u;    // the rest, which hold the tag
    std::size_t limit_ = 0;     // the most entries the index takes at its size
    unsigned eighths_;          // how full the index may grow
};

// A few bits for each key of an index, set by the key's hash, so that most keys not
// indexed are told by one word, not by a probe of an index 32 times as large and
// seldom in the cache. A key whose bits are all set may be indexed or not: the index
// tells. A filter not sized holds one word with every bit set, and tells nothing.
class Hashfilter {
public:
    // Empty, sized for entries keys.
    void size(std::size_t entries) {
        words_.assign(entries * BITS / 64 + 1, 0);
        count_ = words_.size();
    }
    void add(std::uint64_t h) { words_[word(h)] |= bits(h); }
    // false when no key of hash h was added.
    bool maybe(std::uint64_t h) const { return (words_[word(h)] & bits(h)) == bits(h); }

private:
    static constexpr std::size_t BITS = 8;  // for each key: about one key in 20 not added passes
    // The word is placed by bits of the hash that neither the index's home nor its tag
    // uses much, the two bits in it by the lowest twelve.
    std::size_t word(std::uint64_t h) const {
        return static_cast<std::size_t>(((h >> 12) & 0xFFFFFFFFu) * count_ >> 32);
    }
    static std::uint64_t bits(std::uint64_t h) { return std::uint64_t{1} << (h & 63) | std::uint64_t{1} << (h >> 6 & 63); }

    std::vector<std::uint64_t> words_ = std::vector<std::uint64_t>(1, ~std::uint64_t{0});
    std::size_t count_ = 1;  // of words_, which a lookup scales by and need not measure
};

// A list of views in the order they came, each kept in 5 bytes: its distance from the
// list's first view and its length. A view that does not fit that (far from the
// first, or of 255 bytes and more) is kept whole beside the list.
class Viewlog {
public:
    void push_back(std::string_view v) {
        const auto off = static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(v.data()) - base_);
        // A new chunk, the first view, a view kept whole: the rare cases, apart.
        if (size_ % CHUNK == 0 || v.size() >= WIDE || off < INT32_MIN || off > INT32_MAX) return pushrare(v);
        unsigned char* r = chunks_.back()->rec + size_ % CHUNK * REC;
        const auto at = static_cast<std::int32_t>(off);
        std::memcpy(r, &at, 4);
        r[4] = static_cast<std::uint8_t>(v.size());
        ++size_;
    }
    void pop_back();
    std::string_view operator[](std::size_t i) const {
        const unsigned char* r = chunks_[i / CHUNK]->rec + i % CHUNK * REC;
        std::int32_t off;
        std::memcpy(&off, r, 4);
        if (r[4] == WIDE) return wide_[static_cast<std::size_t>(off)];
        return {reinterpret_cast<const char*>(base_ + static_cast<std::uintptr_t>(static_cast<std::intptr_t>(off))), r[4]};
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();

private:
    static constexpr std::size_t CHUNK = 4096;
    static constexpr std::uint8_t WIDE = 255;
    static constexpr std::size_t REC = 5;
    // A view's record: its distance (or its place in wide_), then its length, side by
    // side so that a lookup of a large list meets one cache line, not two.
    struct Chunk {
        unsigned char rec[CHUNK * REC];
    };
    void pushrare(std::string_view v);

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::string_view> wide_;
    std::uintptr_t base_ = 0;
    std::size_t size_ = 0;
};

// Copies of texts, each NUL-terminated where it was put for as long as the store lives.
class Textstore {
public:
    const char* keep(std::string_view text);

private:
    static constexpr std::size_t CHUNK = 65536;
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t used_ = CHUNK;  // of the last chunk
};

// A list of names in definition order whose lookup is exact and first hit wins. The
// names appended by add are indexed when the list is next asked, or fitted: a list
// filled whole before it is asked, as the labels are, hashes each name once, into an
// index made at its final size, and a fitted list has a filter in front of its index.
class Namelist {
public:
    // fill: how full its index may grow, Hashindex::OFTEN or RARELY by how it is asked.
    explicit Namelist(unsigned fill = Hashindex::OFTEN) : index_(fill) {}
    // Appends name; a name already listed is listed again, the first stays the one found.
    void add(std::string_view name) { names_.push_back(name); }
    void add(std::string_view name, std::uint64_t) { add(name); }
    // Appends name unless it is listed; true when it was not.
    bool insert(std::string_view name, std::uint64_t h);
    bool has(std::string_view name) const { return has(name, namehash(name)); }
    bool has(std::string_view name, std::uint64_t h) const { return find(name, h) != Hashindex::NONE; }
    // has, for names asked mostly in the order they are listed, as the main loop meets
    // the labels: the entry behind the last one found is compared first, and a name that
    // is that entry needs no probe of the index, whose slot is seldom in the cache.
    bool hasnext(std::string_view name) {
        if (next_ < names_.size() && samename(names_[next_], name)) {
            ++next_;
            return true;
        }
        return hasafter(name);
    }
    void prefetch(std::uint64_t h) const { index_.prefetch(h); }  // see Hashindex::prefetch
    // The position of name's first entry, or Hashindex::NONE.
    std::uint32_t position(std::string_view name, std::uint64_t h) const { return find(name, h); }
    // The position of name's first entry; a name not listed is appended first.
    std::uint32_t enter(std::string_view name, std::uint64_t h);
    std::size_t size() const { return names_.size(); }
    std::string operator[](std::size_t i) const { return std::string(names_[i]); }
    std::string_view view(std::size_t i) const { return names_[i]; }
    // Rebuilds the index at the size the list needs, once the list is complete, and puts
    // a filter in front of it: a complete list is asked mostly for names it lacks.
    void fit();

private:
    std::uint32_t find(std::string_view name, std::uint64_t h) const {
        if (indexed_ != names_.size()) indexrest();
        if (!filter_.maybe(h)) return Hashindex::NONE;
        return index_.find(h, [&](std::uint32_t i) { return samename(names_[i], name); });
    }
    // findorput for a name that would be appended as the list's next entry.
    std::uint32_t findorput(std::string_view name, std::uint64_t h) {
        if (indexed_ != names_.size()) indexrest();
        const auto i = static_cast<std::uint32_t>(names_.size());
        return index_.findorput(
            h, i, names_.size() + 1, [&](std::uint32_t k) { return samename(names_[k], name); }, hashof());
    }
    void indexrest() const;  // indexes the names that add appended since the last ask
    bool hasafter(std::string_view name);  // has, the next entry hasnext compares being the one found and one more
    // How many entries ahead the bytes of a name are loaded as names are hashed in the
    // list's order: the names of a large list lie far apart, long out of the cache.
    static constexpr std::size_t AHEAD = 8;
    // The hash of entry k, which the index asks as it grows, in the list's order.
    struct Hashof {
        const Viewlog* names;
        std::uint64_t operator()(std::uint32_t k) const {
            if (k + AHEAD < names->size()) __builtin_prefetch((*names)[k + AHEAD].data());
            return namehash((*names)[k]);
        }
    };
    Hashof hashof() const { return {&names_}; }
    Viewlog names_;
    // The index, and how many of the names it has taken: a lookup indexes the rest first.
    mutable Hashindex index_;
    mutable std::size_t indexed_ = 0;
    mutable Hashfilter filter_;  // of every name indexed
    std::size_t next_ = 0;  // the entry hasnext compares first
};

// A map from names to values, first entry of a name wins; for the tables that stay
// small or live for one function (globals, a frame, equates).
template <typename V>
class Viewmap {
public:
    const V* find(std::string_view key, std::uint64_t h) const {
        const std::uint32_t i = index_.find(h, [&](std::uint32_t k) { return samename(entries_[k].first, key); });
        return i == Hashindex::NONE ? nullptr : &entries_[i].second;
    }
    const V* find(std::string_view key) const { return find(key, namehash(key)); }
    std::size_t count(std::string_view key) const { return find(key) ? 1 : 0; }
    // Enters key with value unless it is there; true when it was not.
    bool try_emplace(std::string_view key, V value) { return try_emplace(key, namehash(key), std::move(value)); }
    bool try_emplace(std::string_view key, std::uint64_t h, V value) {
        if (find(key, h)) return false;
        add(key, h, std::move(value));
        return true;
    }
    // Enters a key that find has just not found.
    void add(std::string_view key, std::uint64_t h, V value) {
        entries_.emplace_back(key, std::move(value));
        index_.put(h, static_cast<std::uint32_t>(entries_.size() - 1), entries_.size(),
                   [this](std::uint32_t k) { return namehash(entries_[k].first); });
    }
    std::size_t size() const { return entries_.size(); }
    void clear() {
        if (entries_.capacity() > 1024) std::vector<std::pair<std::string_view, V>>().swap(entries_);
        entries_.clear();
        index_.clear();
    }

private:
    std::vector<std::pair<std::string_view, V>> entries_;
    Hashindex index_;
};

}  // namespace tavik
