// The limit of the converter's run (bench/convert_throughput.sh runs it under
// Wine): every file of a folder read and written through Pictova.dll's own
// exports in a bare loop, nothing of the converter's and nothing shown.
//   convert_loop_bench <input folder> <output folder> <export type> <extension>
// Prints "files <n> seconds <s> failed <f>".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formats/Pictova.h"

namespace {

std::vector<std::string> FileNames(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// One file read and written; false when either failed.
bool Convert(const std::string& input, const std::string& output, int exportType)
{
    ImageRecord image;
    memcpy(&image, ImportImageFile(input.c_str()), sizeof image);
    bool read = image.hBits != nullptr;
    if (read) {
        image.error = 0;
        ExportImageFile(&image, output.c_str(), exportType);
    }
    for (HGLOBAL block : {image.hBits, image.hInfo, image.hDisplayBits, image.hDisplayInfo, image.hNote})
        if (block)
            GlobalFree(block);
    return read && image.error == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: convert_loop_bench <input folder> <output folder> <export type> <extension>\n");
        return 2;
    }
    const std::string input = argv[1], output = argv[2], extension = argv[4];
    const int exportType = atoi(argv[3]);
    const std::vector<std::string> names = FileNames(input);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    int failed = 0;
    for (const std::string& name : names) {
        const std::string stem = name.substr(0, name.rfind('.'));
        failed += Convert(input + "\\" + name, output + "\\" + stem + "." + extension, exportType) ? 0 : 1;
    }
    QueryPerformanceCounter(&end);
    printf("files %d seconds %.3f failed %d\n", static_cast<int>(names.size()),
           static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart), failed);
    return failed ? 1 : 0;
}
