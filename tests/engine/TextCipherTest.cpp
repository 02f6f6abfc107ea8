/*
 * Checks a cipher that adds key values to printable characters and wraps the sum within 32 to 126.
 * SetKey starts the key stream, and Encrypt and Decrypt both move it on, so deciphering needs the
 * same key set again and the lines taken in the order they were enciphered. The stream gives the
 * key's characters in turn, then a zero, then starts over.
 */
#include "engine/TextCipher.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Random.h"

TEST(TextCipherTest, KnownVectors) {
    CTextCipher cipher;
    ASSERT_TRUE(cipher.SetKey("A"));
    // Key values 65, 0 (the end of the key), 65: 130 wraps to "#".
    EXPECT_EQ(cipher.Encrypt("AAA"), "#A#");
    // Setting the key again rewinds the stream. After three characters it would otherwise go on
    // with 0 instead of 65.
    ASSERT_TRUE(cipher.SetKey("A"));
    EXPECT_EQ(cipher.Decrypt("#A#"), "AAA");

    // A value of 95 would be one whole turn of the 95 printable characters and change nothing; 96
    // shifts by one.
    ASSERT_TRUE(cipher.SetKey("_"));
    EXPECT_EQ(cipher.NextKeyValue(), 96) << "the underscore counts 96";
    EXPECT_EQ(cipher.NextKeyValue(), 0);
    ASSERT_TRUE(cipher.SetKey("_"));
    EXPECT_EQ(cipher.Encrypt(" "), "!") << "32 + 96 = 128 wraps to 33";
    ASSERT_TRUE(cipher.SetKey("^"));
    EXPECT_EQ(cipher.Encrypt(" "), "~") << "32 + 94";
    ASSERT_TRUE(cipher.SetKey("A"));
    // Character 127 is enciphered, not passed over: 127 + 65 = 192 wraps to 97, an "a".
    EXPECT_EQ(cipher.Encrypt("\x7f").str(),
              std::string(1, static_cast<char>((127 + 65 - 32) % 95 + 32)));
}

TEST(TextCipherTest, ControlAndHighCharactersPassWithoutUsingTheKey) {
    CTextCipher cipher;
    ASSERT_TRUE(cipher.SetKey("AB"));
    // The literal is split because D is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    const CText text(
        "A\tB\nC\xE9"
        "D");
    const CText enciphered = cipher.Encrypt(text);
    EXPECT_EQ(enciphered[1], '\t');
    EXPECT_EQ(enciphered[3], '\n');
    EXPECT_EQ(enciphered[5], '\xE9');
    // A, B and C take 65, 66 and 0; D takes 65 again.
    EXPECT_EQ(enciphered[4], 'C');
    ASSERT_TRUE(cipher.SetKey("AB"));
    EXPECT_EQ(cipher.Decrypt(enciphered), text);
}

TEST(TextCipherTest, TheKeyStreamRunsOnAcrossLines) {
    CTextCipher cipher;
    ASSERT_TRUE(cipher.SetKey("Key"));
    const CText first = cipher.Encrypt("first line");
    // The first line used ten values of a cycle of four (K, e, y, 0), so this one starts at "y".
    // Deciphered alone after SetKey it would start at "K".
    const CText second = cipher.Encrypt("second line");
    ASSERT_TRUE(cipher.SetKey("Key"));
    EXPECT_EQ(cipher.Decrypt(first), "first line");
    EXPECT_EQ(cipher.Decrypt(second), "second line");
    ASSERT_TRUE(cipher.SetKey("Key"));
    EXPECT_NE(cipher.Decrypt(second), "second line") << "out of order it does not decipher";
}

TEST(TextCipherTest, RandomPrintableLinesRoundTripUnderPrintableKeys) {
    CRandom random(1112);
    auto printable = [&random](int length) {
        std::string text;
        for (int i = 0; i < length; ++i) {
            // With Next from 0 up to but not including 1, this gives 32 to 126.
            text += static_cast<char>(32 + static_cast<int>(random.Next() * 95));
        }
        return text;
    };
    for (int round = 0; round < 200; ++round) {
        const std::string key = printable(1 + static_cast<int>(random.Next() * 20));
        CTextCipher cipher;
        ASSERT_TRUE(cipher.SetKey(CText(key)));
        std::string lines[3];
        CText enciphered[3];
        for (int i = 0; i < 3; ++i) {
            // Lengths run from 0 to 79, so empty lines are tried too.
            lines[i] = printable(static_cast<int>(random.Next() * 80));
            enciphered[i] = cipher.Encrypt(CText(lines[i]));
            for (char c : enciphered[i].str()) {
                ASSERT_GE(c, 32);
                ASSERT_LE(c, 126);
            }
        }
        ASSERT_TRUE(cipher.SetKey(CText(key)));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cipher.Decrypt(enciphered[i]), CText(lines[i])) << key;
        }
    }
}

TEST(TextCipherTest, AnEmptyKeyChangesNothingAndUnprintableKeysAreRefused) {
    CTextCipher cipher;
    EXPECT_EQ(cipher.Encrypt("plain"), "plain");
    EXPECT_EQ(cipher.Decrypt("plain"), "plain");
    ASSERT_TRUE(cipher.SetKey(""));
    EXPECT_EQ(cipher.Encrypt("plain"), "plain");
    // One character outside 32 to 126 refuses the whole key; the printable part before it is not
    // kept.
    for (const char* key : {"ab\xC3", "tab\t", "\x7f"}) {
        EXPECT_FALSE(cipher.SetKey(key)) << key;
        EXPECT_TRUE(cipher.GetKey().IsEmpty());
    }
    // A key character above 127 would otherwise encipher a blank into a line end.
    EXPECT_FALSE(cipher.SetKey("\xEA"));
}
