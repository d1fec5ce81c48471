// The tables of names: lists that keep views of their names in order and find the
// first of a name through a flat index, however many names they grow to, however
// long or wherever a name lies; the index itself where many keys share a home; the
// pool's index when its newest entries are taken back; and the frames, of which only the names stay once a function has ended.
#include "operand/operand.h"
#include "support.h"

namespace tavik::test {
namespace {

// n names "n0", "n1", ... written one behind the other in one text, as a source holds them.
struct Nametext {
    std::string text;
    std::vector<std::string_view> names;
    explicit Nametext(int n) {
        std::vector<std::size_t> at;
        for (int i = 0; i < n; ++i) {
            at.push_back(text.size());
            text += "n" + std::to_string(i) + " ";
        }
        for (int i = 0; i < n; ++i)
            names.emplace_back(text.data() + at[static_cast<std::size_t>(i)], std::to_string(i).size() + 1);
    }
};

// For each fill a list may choose: an index kept half full, and one kept nearly full,
// whose probes run long and wrap around its end.
TEST(Namelist, EveryNameIsFoundAsTheListGrows) {
    const Nametext t(20000);
    for (const unsigned fill : {Hashindex::OFTEN, Hashindex::RARELY}) {
        SCOPED_TRACE(fill);
        Namelist list(fill);
        for (std::size_t i = 0; i < t.names.size(); ++i) {
            list.add(t.names[i]);
            // The names entered before the index last grew are found as well.
            if (i % 997 != 0) continue;
            for (std::size_t k = 0; k <= i; k += 89) {
                ASSERT_TRUE(list.has(t.names[k])) << t.names[k] << " after " << i;
            }
        }
        list.fit();
        ASSERT_EQ(list.size(), t.names.size());
        for (std::size_t i = 0; i < t.names.size(); ++i) {
            EXPECT_EQ(list[i], t.names[i]);
            EXPECT_TRUE(list.has(t.names[i])) << t.names[i];
        }
        for (const char* absent : {"n", "n20000", "n1 ", "N1", "", "n01"}) EXPECT_FALSE(list.has(absent)) << absent;
    }
}

TEST(Namelist, LongNamesAndNamesAnywhere) {
    const std::string near = "first";
    const std::string longname(300, 'q');     // too long to keep in a short entry
    const std::string before = "earlier";    // wherever the allocator put it
    const auto far = std::make_unique<char[]>(1 << 20);
    std::memcpy(far.get() + (1 << 20) - 4, "far", 3);
    const std::string_view farname(far.get() + (1 << 20) - 4, 3);
    Namelist list;
    list.add(near);
    list.add(longname);
    list.add(before);
    list.add(farname);
    list.add(std::string_view(longname).substr(0, 254));
    list.add(std::string_view(longname).substr(0, 255));
    const std::vector<std::string> want = {near, longname, before, "far", std::string(254, 'q'), std::string(255, 'q')};
    ASSERT_EQ(list.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(list[i], want[i]) << i;
        EXPECT_TRUE(list.has(want[i])) << i;
    }
    EXPECT_FALSE(list.has(std::string(299, 'q')));
    EXPECT_FALSE(list.has(std::string(301, 'q')));
}

TEST(Namelist, DuplicatesAreListedAndTheSetKindIsNot) {
    Namelist list;
    for (const char* n : {"a", "b", "a", "c", "b"}) list.add(n);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list[2], "a");
    // The first entry of a name is the one found, whether the names were indexed as they
    // came or all at once when the list was first asked.
    for (const auto& [name, first] : std::vector<std::pair<const char*, std::uint32_t>>{{"a", 0}, {"b", 1}, {"c", 3}})
        EXPECT_EQ(list.position(name, namehash(name)), first) << name;
    list.add("c");
    EXPECT_EQ(list.enter("c", namehash("c")), 3u);
    EXPECT_EQ(list.enter("d", namehash("d")), 6u);
    EXPECT_EQ(list.size(), 7u);
    Namelist set;
    int added = 0;
    for (const char* n : {"a", "b", "a", "c", "b"}) added += set.insert(n, namehash(n)) ? 1 : 0;
    EXPECT_EQ(added, 3);
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(set[2], "c");
}

// A fitted list tells the names it lacks by its filter first: asked for many it lacks,
// it still finds every name it holds, those listed after it was fitted among them.
TEST(Namelist, AFittedListFindsItsNamesAndNoOthers) {
    const Nametext t(6000);
    Namelist list;
    for (std::size_t i = 0; i < 2000; ++i) list.add(t.names[i]);
    EXPECT_TRUE(list.has(t.names[0]));  // indexed before the list is fitted
    for (std::size_t i = 2000; i < 3000; ++i) list.add(t.names[i]);
    list.fit();
    for (std::size_t i = 3000; i < 4000; ++i) list.add(t.names[i]);
    for (std::size_t i = 4000; i < 5000; ++i) EXPECT_EQ(list.enter(t.names[i], namehash(t.names[i])), i);
    for (std::size_t i = 0; i < t.names.size(); ++i) EXPECT_EQ(list.has(t.names[i]), i < 5000) << t.names[i];
    EXPECT_EQ(list.position(t.names[3500], namehash(t.names[3500])), 3500u);
}

// Asked in the list's order, out of it, for a duplicate and for names it lacks, with
// names added after the first ask: the answer is has's every time.
TEST(Namelist, AskedInOrderAnswersAsHas) {
    Namelist list;
    for (const char* n : {"a", "b", "a", "c", "skipped", "d"}) list.add(n);
    const std::vector<std::pair<const char*, bool>> asks = {
        {"a", true},  {"b", true},  {"x", false}, {"a", true}, {"c", true},  {"d", true},  {"b", true},
        {"c", true},  {"a", true},  {"b", true},  {"a", true}, {"c", true},  {"", false},  {"skipped", true},
        {"d", true},  {"e", false}, {"d", true},  {"dd", false}};
    for (std::size_t i = 0; i < asks.size(); ++i) EXPECT_EQ(list.hasnext(asks[i].first), asks[i].second) << i;
    list.add("e");
    EXPECT_TRUE(list.hasnext("e"));
    EXPECT_TRUE(list.hasnext("a"));
    EXPECT_FALSE(list.hasnext("f"));
    Namelist empty;
    EXPECT_FALSE(empty.hasnext(""));
    EXPECT_FALSE(empty.hasnext("a"));
}

TEST(Viewmap, FirstEntryOfANameWins) {
    Nametext t(5000);
    Viewmap<std::uint32_t> map;
    for (std::uint32_t i = 0; i < t.names.size(); ++i) EXPECT_TRUE(map.try_emplace(t.names[i], i));
    for (std::uint32_t i = 0; i < t.names.size(); i += 7) EXPECT_FALSE(map.try_emplace(t.names[i], 99999));
    EXPECT_EQ(map.size(), t.names.size());
    for (std::uint32_t i = 0; i < t.names.size(); ++i) {
        const std::uint32_t* v = map.find(t.names[i]);
        ASSERT_TRUE(v) << t.names[i];
        EXPECT_EQ(*v, i);
    }
    map.clear();
    EXPECT_EQ(map.find(t.names[0]), nullptr);
    EXPECT_TRUE(map.try_emplace(t.names[0], 7));
    EXPECT_EQ(*map.find(t.names[0]), 7u);
}

// Keys whose hashes agree in the half that places a slot fill one cluster, here at the
// last slot and at the first, so that the cluster wraps around the end: each key is
// found as the index grows, none is found before it is entered, and the keys left
// are found once others are taken out.
TEST(Hashindex, KeysOfOneHomeAreFoundAcrossTheEnd) {
    constexpr std::uint32_t N = 400;
    std::vector<std::uint64_t> hashes;
    for (std::uint32_t i = 0; i < N; ++i) hashes.push_back((i % 2 ? 0xFFFFFFFFull : 0ull) << 32 | i);
    const auto is = [](std::uint32_t want) { return [want](std::uint32_t k) { return k == want; }; };
    const auto hashof = [&](std::uint32_t k) { return hashes[k]; };
    Hashindex ix;
    for (std::uint32_t i = 0; i < N; ++i) {
        ASSERT_EQ(ix.find(hashes[i], is(i)), Hashindex::NONE) << i;
        ix.put(hashes[i], i, i + 1, hashof);
        for (std::uint32_t k = 0; k <= i; k += 37) ASSERT_EQ(ix.find(hashes[k], is(k)), k) << k << " after " << i;
    }
    for (std::uint32_t i = 0; i < N; i += 3) ix.erase(hashes[i], i, hashof);
    for (std::uint32_t i = 0; i < N; ++i) EXPECT_EQ(ix.find(hashes[i], is(i)), i % 3 == 0 ? Hashindex::NONE : i) << i;
    ix.fit(N, hashof);
    for (std::uint32_t i = 1; i < N; i += 3) EXPECT_EQ(ix.find(hashes[i], is(i)), i) << i;
}

// A refused statement takes its constants back: the entries before them are still
// found, at their numbers, and a text taken back gets the next number when it comes again.
TEST(Pool, EntriesTakenBackLeaveTheOthersFound) {
    std::string text;
    std::vector<std::size_t> at;
    for (int i = 0; i < 600; ++i) {
        at.push_back(text.size());
        text += "\"s" + std::to_string(i) + "\" ";
    }
    Textcx t(text);
    for (int i = 0; i < 600; ++i) {
        strconst(t.cx, t.at(at[static_cast<std::size_t>(i)]));
        ASSERT_EQ(t.cx.pool.Strno, i);
    }
    unpool(t.cx, 150);
    ASSERT_EQ(t.cx.pool.Cbuf.size(), 150u);
    for (int i = 0; i < 150; ++i) {
        strconst(t.cx, t.at(at[static_cast<std::size_t>(i)]));
        EXPECT_EQ(t.cx.pool.Strno, i) << "s" << i;
    }
    strconst(t.cx, t.at(at[400]));
    EXPECT_EQ(t.cx.pool.Strno, 150);
    EXPECT_EQ(t.cx.pool.Cbuf[150], "'s400',0");
    EXPECT_EQ(t.cx.L.Errcode, E_NONE);
}

// Each function's frame is dropped when it ends; what stays is which names a frame
// declared, so a later function's variable of such a name bears "_X".
TEST(Frames, OnlyTheNamesOfEndedFramesStay) {
    Fakeos os;
    Context cx(os);
    cx.fn.Funcno = 0;
    addlocal(cx, "i", 2, 2);
    addlocal(cx, "sum", 4, 6);
    ++cx.fn.Funcno;
    endframe(cx);
    std::uint32_t idx = 0;
    EXPECT_EQ(findlocal(cx, "i", &idx), nullptr) << "another function's local is not visible";
    EXPECT_TRUE(cx.var.Lcptr.empty());
    const Varentry& i = addlocal(cx, "i", 4, 4);
    EXPECT_TRUE(i.renamed);
    EXPECT_FALSE(addlocal(cx, "j", 2, 6).renamed);
    const Varentry* found = findlocal(cx, "j", &idx);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(idx, 3u) << "entries are numbered on from the frames before";
    EXPECT_EQ(&varentry(cx, VB_A6, idx), found);
    EXPECT_EQ(localname(cx, "i"), "i_X1");
    EXPECT_EQ(localname(cx, "sum"), "sum_X1");
    EXPECT_EQ(localname(cx, "j"), "j");
}

}  // namespace
}  // namespace tavik::test
