/*
 * Exercises the string list and the file and memory streams through their public calls, in
 * scripted sequences where each expected count, index or position depends on the steps before it.
 * The tests that touch the disk write under the shared test folder and read back through a second
 * object, so the result comes from the file and not from memory.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "Classes.h"
#include "TestSupport.h"

TEST(TStringList, AddInsertDeleteAndLookups) {
    TStringList l;
    EXPECT_EQ(l.Add("b"), 0);
    EXPECT_EQ(l.Add("A"), 1);
    l.Insert(0, "Name=Value");
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.IndexOf("a"), 2);  // case ignored
    l.CaseSensitive = true;
    EXPECT_EQ(l.IndexOf("a"), -1);
    // While case counts, "NAME" misses the stored "Name", and a miss gives an empty string, not an
    // error.
    EXPECT_EQ(l.Values("NAME").ToUtf8(), "");
    l.CaseSensitive = false;
    EXPECT_EQ(l.Values("NAME").ToUtf8(), "Value");
    EXPECT_EQ(l.Names(0).ToUtf8(), "Name");
    // An empty value removes the whole line: three entries become "b" and "A", so deleting index 0
    // leaves "A".
    l.SetValue("Name", "");
    EXPECT_EQ(l.Count(), 2);
    l.Delete(0);
    EXPECT_EQ(l[0].ToUtf8(), "A");
    EXPECT_THROW(l.Strings(5), EListError);
    EXPECT_THROW(l.Delete(-1), EListError);
}

TEST(TStringList, SortedListKeepsOrderAndIgnoresDuplicates) {
    TStringList l;
    l.SetSorted(true);
    // "C" equals the stored "c" with case ignored and is dropped, so five adds leave four entries.
    for (const char* s : {"m", "c", "x", "C", "a"}) l.Add(s);
    EXPECT_EQ(l.CommaText().ToUtf8(), "a,c,m,x");
    int at = -1;
    EXPECT_TRUE(l.Find("M", at));
    EXPECT_EQ(at, 2);
    EXPECT_THROW(l.Insert(0, "z"), EListError);
}

TEST(TStringList, TextSplitsAnyLineEndAndRoundTripsThroughAFile) {
    TStringList l;
    l.SetText("one\r\ntwo\nthree\rfour");
    ASSERT_EQ(l.Count(), 4);
    // "\r\n" counts as one break, and the last line gains an end too.
    EXPECT_EQ(l.Text().ToUtf8(), "one\ntwo\nthree\nfour\n");
    UnicodeString path(hvtest::PublicFolder() + "/list.txt");
    l.SetStrings(0, "日本語");
    l.SaveToFile(path);
    TStringList r;
    r.LoadFromFile(path);
    EXPECT_EQ(r.Text().ToUtf8(), "日本語\ntwo\nthree\nfour\n");
    EXPECT_THROW(r.LoadFromFile(UnicodeString(hvtest::PublicFolder() + "/none.txt")), EFOpenError);
}

TEST(TFileStream, CreateWriteSeekRead) {
    UnicodeString path(hvtest::PublicFolder() + "/s.bin");
    {
        // The inner scope closes the file before it is opened again for reading.
        TFileStream f(path, fmCreate);
        f.WriteBuffer("abcdef", 6);
        EXPECT_EQ(f.Size(), 6);
        f.SetPosition(2);
        char c[2];
        f.ReadBuffer(c, 2);
        EXPECT_EQ(std::string(c, 2), "cd");
        EXPECT_THROW(f.ReadBuffer(c, 5), EReadError);
    }
    TFileStream r(path, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(r.Size(), 6);
    EXPECT_THROW(TFileStream(UnicodeString(hvtest::PublicFolder() + "/none.bin"), fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(UnicodeString(hvtest::PublicFolder()), fmOpenRead), EFOpenError);
    // Creating a file does not create its missing parent folders.
    EXPECT_THROW(TFileStream(UnicodeString(hvtest::PublicFolder() + "/no/dir/x.bin"), fmCreate), EFCreateError);
}

TEST(TMemoryStream, GrowsOnWriteAndCopiesToFiles) {
    TMemoryStream m;
    m.WriteBuffer("hello", 5);
    // Two back from the end of five bytes is offset 3, so "p!" overwrites "lo" and the size stays
    // 5.
    m.Seek(-2, soEnd);
    m.WriteBuffer("p!", 2);
    EXPECT_EQ(std::string(static_cast<const char*>(m.Memory()), static_cast<size_t>(m.Size())), "help!");
    UnicodeString path(hvtest::PublicFolder() + "/m.bin");
    m.SaveToFile(path);
    TMemoryStream n;
    n.LoadFromFile(path);
    EXPECT_EQ(n.Size(), 5);
    EXPECT_EQ(n.Position(), 0);
    TMemoryStream copy;
    // A count of 0 asks for the whole source, not for nothing.
    copy.CopyFrom(&n, 0);
    EXPECT_EQ(std::string(static_cast<const char*>(copy.Memory()), 5), "help!");
    m.SetSize(2);
    EXPECT_EQ(m.Position(), 2);
    m.Clear();
    EXPECT_EQ(m.Size(), 0);
}
