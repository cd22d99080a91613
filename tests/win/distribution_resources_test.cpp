// The distribution's files as a user receives them (dist/ beside the bin
// folder): every program embeds its application manifest (its own rights, or
// an administrator's for setup; real pixels at every display scaling; the
// Windows versions it knows), and every program and library carries the
// suite's product name and version, the one the About boxes show.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "KapturaResourcesKit.h"
#include "resources/SuiteVersion.h"

// Declared by the headers only for systems past XP.
extern "C" __declspec(dllimport) ULONGLONG WINAPI GetTickCount64();

namespace {

std::string DistFile(const char* name) { return BesideTestProgram("..\\dist\\") + name; }

// The resource's bytes, or nothing.
std::string ResourceBytes(const std::string& path, LPCSTR type, LPCSTR name)
{
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return "";
    std::string bytes;
    if (HRSRC found = FindResourceA(module, name, type)) {
        HGLOBAL loaded = LoadResource(module, found);
        const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
        if (data)
            bytes.assign(data, SizeofResource(module, found));
    }
    FreeLibrary(module);
    return bytes;
}

// A dialog template's texts are UTF-16: the bytes of an ASCII text as they
// stand there.
std::string Utf16Bytes(const std::string& text)
{
    std::string bytes;
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

struct Program {
    const char* file;
    const char* executionLevel;
};

const Program kPrograms[] = {{"Kaptura99.exe", "asInvoker"},
                             {"Pixorama99.exe", "asInvoker"},
                             {"Morfix99.exe", "asInvoker"},
                             {"setup.exe", "requireAdministrator"}};

TEST(DistributionResources, EveryProgramEmbedsItsManifest)
{
    const char* systems[] = {"{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.file);
        const std::string manifest = ResourceBytes(DistFile(program.file), MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
        ASSERT_FALSE(manifest.empty()) << "no application manifest";
        EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"" + std::string(program.executionLevel) + "\""),
                  std::string::npos)
            << manifest;
        EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos) << manifest;
        // The trust and settings parts in the namespace that XP SP3 passes over.
        EXPECT_NE(manifest.find("<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">"), std::string::npos);
        EXPECT_NE(manifest.find("<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">"), std::string::npos);
        for (const char* system : systems)
            EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + system + "\"/>"), std::string::npos)
                << system;
    }
}

TEST(DistributionResources, EveryFileCarriesTheSuitesVersion)
{
    const char* files[] = {"Kaptura99.exe", "Pixorama99.exe", "Morfix99.exe", "setup.exe",
                           "Pictova.dll",   "Pagent.dll",     "Kapthook.dll"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const std::string path = DistFile(file);
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
        ASSERT_GT(size, 0u) << "no version resource";
        std::vector<char> block(size);
        ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
        const WORD numbers[4] = {SUITE_VERSION_NUMBERS};
        EXPECT_EQ(fixed->dwProductVersionMS, DWORD(MAKELONG(numbers[1], numbers[0])));
        EXPECT_EQ(fixed->dwFileVersionMS, DWORD(MAKELONG(numbers[1], numbers[0])));
        for (const char* key : {"ProductName", "ProductVersion", "FileVersion", "OriginalFilename"}) {
            char* value = nullptr;
            ASSERT_TRUE(VerQueryValueA(block.data(), (std::string("\\StringFileInfo\\040904B0\\") + key).c_str(),
                                       reinterpret_cast<void**>(&value), &length))
                << key;
            const std::string expected = std::string(key) == "ProductName" ? SUITE_PRODUCT_NAME
                                         : std::string(key) == "OriginalFilename" ? file
                                                                                  : SUITE_VERSION_TEXT;
            EXPECT_STREQ(value, expected.c_str()) << key;
        }
    }
}

TEST(DistributionResources, TheAboutBoxesShowThatVersion)
{
    // Kaptura99's About box is dialog 1126, the browser's and the
    // converter's dialog 100.
    const struct {
        const char* file;
        int dialog;
        const char* text;
    } boxes[] = {{"Kaptura99.exe", 1126, "Version " SUITE_VERSION_TEXT},
                 {"Pixorama99.exe", 100, "Version " SUITE_VERSION_TEXT},
                 {"Morfix99.exe", 100, "Verion " SUITE_VERSION_TEXT}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.file);
        const std::string dialog = ResourceBytes(DistFile(box.file), RT_DIALOG, MAKEINTRESOURCEA(box.dialog));
        ASSERT_FALSE(dialog.empty());
        EXPECT_NE(dialog.find(Utf16Bytes(std::string(box.text) + '\0')), std::string::npos);
    }
}

TEST(DistributionResources, TheSuitesTickCount64FollowsTheSystemsCount)
{
    // Windows XP has no GetTickCount64: the suite's own TickCount64 answers in its
    // place, the system's 32-bit count in its low half.
    const DWORD before = GetTickCount();
    const ULONGLONG wide = GetTickCount64();
    const DWORD after = GetTickCount();
    EXPECT_LE(DWORD(wide) - before, after - before);
}

} // namespace
