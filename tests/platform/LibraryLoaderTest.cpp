#include <string>

#include <gtest/gtest.h>

#include "platform/LibraryLoader.h"

TEST(LibraryLoader, LoadsAndFindsSymbolsWithTheLoadersErrors)
{
    Platform::LibraryHandle missing = Platform::LoadLibraryAt("/nonexistent/libnothing.so");
    EXPECT_EQ(missing, nullptr);
    Platform::LibraryError error = Platform::LastLibraryError();
    EXPECT_EQ(error.number, Platform::kLibraryNotFoundError);
    EXPECT_NE(error.text.find("/nonexistent/libnothing.so"), std::string::npos) << error.text;

    Platform::LibraryHandle math = Platform::LoadLibraryAt("libm.so.6");
    ASSERT_NE(math, nullptr);
    auto cosine = reinterpret_cast<double (*)(double)>(Platform::FindLibrarySymbol(math, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(Platform::FindLibrarySymbol(math, "no_such_symbol_here"), nullptr);
    error = Platform::LastLibraryError();
    EXPECT_EQ(error.number, Platform::kLibrarySymbolNotFoundError);
    EXPECT_NE(error.text.find("no_such_symbol_here"), std::string::npos) << error.text;
    Platform::FreeLibrary(math);
    Platform::FreeLibrary(nullptr);
}
