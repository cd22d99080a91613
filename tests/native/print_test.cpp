// The print library's window-free part: option lists and their ranges,
// fonts, printer names and the device-settings file check, date and time
// formats, macro expansion, page tiling, band strips, pixel copies, the
// colour tables of grayscale and black-and-white printing, and the meter.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "print/PrintDateTime.h"
#include "print/PrintLayout.h"
#include "print/PrintMacros.h"
#include "print/PrintSettings.h"

namespace pagent {
namespace {

// Gives each test its own profile file in the kit's scratch folder and deletes any copy left by an
// earlier run, so the first load sees no stored keys and returns pure defaults; a failed remove of
// a file that does not exist is ignored.
std::string ScratchIni(const char* name)
{
    // The name is only a suffix: ScratchIni("load") gives <scratch>/print_load.ini, so tests with
    // different names never share a file.
    std::string path = kit::ScratchDir() + "/print_" + name + ".ini";
    std::remove(path.c_str());
    return path;
}

// Builds a broken-down time from human-style fields. struct tm counts years from 1900 and months
// from 0, so Calendar(1998, 6, 3, ...) stores tm_year 98 and tm_mon 5. The weekday is not computed
// from the date and must be passed to match it (0 is Sunday, so 3 is Wednesday); the
// value-initialised struct leaves every other field, such as tm_isdst, at 0.
struct tm Calendar(int year, int month, int day, int hour, int minute, int second, int weekday)
{
    struct tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_wday = weekday;
    return when;
}

// Shorthand so the formatting tests can write a time-date format as its stored comma list.
TimeDateFormat Format(const char* text) { return ParseTimeDateFormat(text); }

}  // namespace

// ---- Settings ----

TEST(PrintSettings, ShortListsKeepTheDefaultsOfTheirMissingTail)
{
    // Only two values are given, so active page is 0 and copies 2, and every field from kScale to
    // the end must equal the default list; this also pins kScale as the third position, which the
    // "0,5000,250" case below relies on.
    PageOptions options = ParsePageOptions("0,2");
    EXPECT_EQ(options[PageOptions::kCopies], 2);
    PageOptions defaults = DefaultPageOptions();
    for (int i = PageOptions::kScale; i < PageOptions::kCount; ++i)
        EXPECT_EQ(options[i], defaults[i]) << "field " << i;
    // The defaults these lists fall back to: scale 3, alignment box 4 and orientation 1.
    EXPECT_EQ(defaults[PageOptions::kScale], 3);
    EXPECT_EQ(defaults[PageOptions::kAlignBox], 4);
    EXPECT_EQ(defaults[PageOptions::kOrientation], 1);
    // An empty list is not all zeros: the all-page columns default to 1, and an empty time-date
    // list still yields a complete ten-value list.
    EXPECT_EQ(ParseAllPageOptions("")[AllPageOptions::kColumns], 1);
    EXPECT_EQ(FormatIntList(ParseTimeDateFormat("").values, TimeDateFormat::kCount), "0,1,0,0,0,0,1,0,0,1");
}

TEST(PrintSettings, OutOfRangeValuesAreBroughtBackIntoRange)
{
    // Out-of-range entries are repaired field by field rather than rejecting the list: choices
    // outside their set return to their defaults, counts are clamped to their nearest bound (0
    // copies becomes 1) and flags collapse to 0 or 1.
    PageOptions page = ParsePageOptions("9,0,0,7,12,3,5,2,2,3,5,1,1");
    EXPECT_EQ(page[PageOptions::kActivePage], 0);      // a choice: its default
    EXPECT_EQ(page[PageOptions::kCopies], 1);          // counts are clamped
    EXPECT_EQ(page[PageOptions::kScale], 1);
    EXPECT_EQ(page[PageOptions::kColorMode], 0);
    EXPECT_EQ(page[PageOptions::kAlignBox], 4);
    EXPECT_EQ(page[PageOptions::kOrientation], 1);
    EXPECT_EQ(page[PageOptions::kNoteAlign], 0);
    EXPECT_EQ(page[PageOptions::kPrintNote], 1);       // any nonzero flag is on
    // The upper bounds: a scale of 250 clamps to 99 and 5000 copies to 999.
    EXPECT_EQ(ParsePageOptions("0,5000,250")[PageOptions::kScale], 99);
    EXPECT_EQ(ParsePageOptions("0,5000")[PageOptions::kCopies], 999);
    // All-page options are repaired the same way: zero copies, scale and columns each become 1,
    // and the next list shows 400 columns clamped to 20.
    AllPageOptions all = ParseAllPageOptions("0,0,1,4,0,0");
    EXPECT_EQ(all[AllPageOptions::kCopies], 1);
    EXPECT_EQ(all[AllPageOptions::kScale], 1);
    EXPECT_EQ(all[AllPageOptions::kColumns], 1);
    EXPECT_EQ(ParseAllPageOptions("1,3,0,4,1,400")[AllPageOptions::kColumns], 20);
    // An out-of-range order (7) and separator (9) both fall back to 0 rather than being clamped to
    // their largest choice.
    TimeDateFormat format = ParseTimeDateFormat("0,1,0,0,7,0,1,9,0,1");
    EXPECT_EQ(format[TimeDateFormat::kOrder], 0);
    EXPECT_EQ(format[TimeDateFormat::kSeparator], 0);
    // Garbage and overflowing numbers never take a value out of range.
    EXPECT_EQ(ParsePageOptions("x,y,z,99999999999999")[PageOptions::kScale], 1);
    // Junk in the scale place reads as 0 and is then clamped to 1, while empty fields keep the
    // default 3: junk counts as a number, emptiness does not.
    EXPECT_EQ(ParsePageOptions(",,,,")[PageOptions::kScale], 3);
}

TEST(PrintSettings, SectionKeysLoadWithTheirDefaults)
{
    std::string ini = ScratchIni("load");
    // Nothing is stored yet, so every text and font comes from the defaults; the header and footer
    // texts carry the $ macros that ExpandPrintMacros fills in at print time.
    PrintSettings fresh = LoadPrintSettingsFrom("Kaptura 99", ini.c_str());
    EXPECT_EQ(fresh.texts[kHeaderRight], "printed by Kaptura 99 at $printtime on $printdate");
    EXPECT_EQ(fresh.texts[kFooterLeft], "$filename,  $filetime - $filedate, $res");
    EXPECT_EQ(fresh.texts[kHeaderLeft], "");
    EXPECT_EQ(fresh.fonts[kNoteFont].fields[FontSpec::kHeight], -13);
    EXPECT_EQ(fresh.fonts[kFooterFont].fields[FontSpec::kItalic], 255);
    EXPECT_STREQ(fresh.fonts[kHeaderFont].face, "Arial");

    // Writes the raw keys the loader reads: PrintOnePage holds the page list, each header or
    // footer text has its own key, and a font is thirteen numbers followed by the face name.
    WritePrivateProfileStringA("Kaptura 99", "PrintOnePage", "1,4,2,1,8,0,0,1,1,2,0,0,1", ini.c_str());
    // A key that exists but is empty must load as empty, not as the default text, so a header the
    // user cleared stays cleared.
    WritePrivateProfileStringA("Kaptura 99", "HeaderRight", "", ini.c_str());
    WritePrivateProfileStringA("Kaptura 99", "FooterCenter", "page $res", ini.c_str());
    WritePrivateProfileStringA("Kaptura 99", "NoteFont", "-20,0,0,0,700,0,0,0,0,0,0,0,0,Courier New", ini.c_str());
    WritePrivateProfileStringA("Kaptura 99", "PrintTimeDate", "1,0,1,1,2,1,0,3,1,0", ini.c_str());
    PrintSettings stored = LoadPrintSettingsFrom("Kaptura 99", ini.c_str());
    // All thirteen values are within range, so the list loads back exactly as written.
    EXPECT_EQ(FormatIntList(stored.page.values, PageOptions::kCount), "1,4,2,1,8,0,0,1,1,2,0,0,1");
    EXPECT_EQ(stored.texts[kHeaderRight], "");    // cleared by the user: stays empty
    EXPECT_EQ(stored.texts[kFooterCenter], "page $res");
    EXPECT_EQ(stored.fonts[kNoteFont].fields[FontSpec::kWeight], 700);
    EXPECT_STREQ(stored.fonts[kNoteFont].face, "Courier New");
    EXPECT_EQ(FormatIntList(stored.timeDate.values, TimeDateFormat::kCount), "1,0,1,1,2,1,0,3,1,0");

    // SaveTimeDateFormat writes the PrintTimeDate key as the same comma list ParseTimeDateFormat
    // reads, checked here through the raw profile API.
    SaveTimeDateFormat("Kaptura 99", ini.c_str(), ParseTimeDateFormat("0,1,1,0,1,0,1,2,0,0"));
    char text[64];
    GetPrivateProfileStringA("Kaptura 99", "PrintTimeDate", "", text, sizeof text, ini.c_str());
    EXPECT_STREQ(text, "0,1,1,0,1,0,1,2,0,0");
}

TEST(PrintSettings, WhatTheSheetsStoreLoadsBackAsStored)
{
    std::string ini = ScratchIni("sheets");
    PrintSettings settings = LoadPrintSettingsFrom("Kaptura 99", ini.c_str());
    // Every value is inside its range, so nothing is repaired and save then load must give back
    // identical lists.
    settings.page = ParsePageOptions("4,250,5,2,4,1,2,1,0,2,1,0,1");
    settings.allPage = ParseAllPageOptions("99,7,1,8,0,20,1,1");
    settings.texts[kHeaderLeft] = "Left $fname";
    // An emptied footer must survive the save as an empty key, as the loop below checks for every
    // text.
    settings.texts[kFooterRight] = "";
    settings.fonts[kHeaderFont].fields[FontSpec::kWeight] = 700;
    SavePageOptions("Kaptura 99", ini.c_str(), settings.page);
    SaveAllPageOptions("Kaptura 99", ini.c_str(), settings.allPage);
    SaveHeaderTexts("Kaptura 99", ini.c_str(), settings.texts);
    SaveFont("Kaptura 99", ini.c_str(), kHeaderFont, settings.fonts[kHeaderFont]);
    PrintSettings stored = LoadPrintSettingsFrom("Kaptura 99", ini.c_str());
    EXPECT_EQ(FormatIntList(stored.page.values, PageOptions::kCount), "4,250,5,2,4,1,2,1,0,2,1,0,1");
    EXPECT_EQ(FormatIntList(stored.allPage.values, AllPageOptions::kCount), "99,7,1,8,0,20,1,1");
    for (int i = 0; i < kHeaderTextCount; ++i)
        EXPECT_EQ(stored.texts[i], settings.texts[i]) << kHeaderTextKeys[i];
    EXPECT_EQ(stored.fonts[kHeaderFont].fields[FontSpec::kWeight], 700);
    EXPECT_STREQ(stored.fonts[kHeaderFont].face, settings.fonts[kHeaderFont].face);
}

TEST(PrintSettings, FontsRoundTripAndBadFontsTakeTheDefault)
{
    // A valid font string survives parse and format unchanged, including a face name with spaces.
    FontSpec font = ParseFont("-16,0,0,0,400,255,0,0,0,3,2,1,34,Times New Roman", kNoteFont);
    EXPECT_EQ(FormatFont(font), "-16,0,0,0,400,255,0,0,0,3,2,1,34,Times New Roman");
    // Each bad input (empty, non-numeric, too few fields, empty face, absurd height, no face)
    // yields the default of the font slot passed in, here the footer font with height -7 and
    // italic 255, not the note font's -13.
    for (const char* bad : {"", "garbage", "-16,0,0", "-16,0,0,0,400,0,0,0,0,0,0,0,0,", "-99999,0,0,0,400,0,0,0,0,0,0,0,0,Arial",
                            "-16,0,0,0,400,0,0,0,0,0,0,0,0"}) {
        FontSpec fallback = ParseFont(bad, kFooterFont);
        EXPECT_EQ(fallback.fields[FontSpec::kHeight], -7) << bad;
        EXPECT_EQ(fallback.fields[FontSpec::kItalic], 255) << bad;
    }
    // A face longer than a logical font holds is cut, never overrun.
    FontSpec longFace = ParseFont(("-12,0,0,0,400,0,0,0,0,0,0,0,0," + std::string(200, 'F')).c_str(), kNoteFont);
    // A 200-character face is cut to fit the fixed face buffer, leaving room for the terminator,
    // so its length is one less than the buffer.
    EXPECT_EQ(strlen(longFace.face), sizeof longFace.face - 1);
}

TEST(PrintSettings, PrinterNamesFromTheKeyAndFromTheSystemDefault)
{
    // The printer key is device, driver and port separated by commas, and formatting rebuilds the
    // same string.
    PrinterNames key = ParsePrinterKey("PDF,wineps.drv,CUPS:PDF");
    EXPECT_EQ(key.device, "PDF");
    EXPECT_EQ(key.driver, "wineps.drv");
    EXPECT_EQ(key.port, "CUPS:PDF");
    EXPECT_EQ(FormatPrinterKey(key), "PDF,wineps.drv,CUPS:PDF");
    // Missing fields read as empty strings, and an over-long device name is cut to kDeviceMax
    // characters.
    EXPECT_EQ(ParsePrinterKey("Only").driver, "");
    EXPECT_EQ(ParsePrinterKey(std::string(300, 'D').c_str()).device.size(), kDeviceMax);

    // In the system default-device form the driver field is cut at its first space, so "winspool
    // Ne01:" gives the driver "winspool", while the port comes from the third field.
    PrinterNames system = ParseDefaultDevice("Quillon Jet 4,winspool Ne01:,LPT1:");
    EXPECT_EQ(system.device, "Quillon Jet 4");
    EXPECT_EQ(system.driver, "winspool");
    EXPECT_EQ(system.port, "LPT1:");
    EXPECT_EQ(ParseDefaultDevice("PDF,wineps.drv,CUPS:PDF").port, "CUPS:PDF");
    EXPECT_EQ(ParseDefaultDevice("").device, "");
}

TEST(PrintSettings, DeviceSettingsFileMustFitThePrinter)
{
    // A 260-byte block laid out like the platform's DEVMODEA: the device name at the start, its
    // own size (220) in the word at byte 36 and the driver-private byte count (40) at byte 38; it
    // fits only when those add up to the file length, 220 + 40 = 260.
    std::vector<uint8_t> block(220 + 40, 0);
    memcpy(block.data(), "PDF", 3);
    block[36] = 220;   // own size
    block[38] = 40;    // driver-private bytes
    // The device name compares without regard to case, and the last argument is the size the
    // installed driver reports; with 0 the match rests on the name and the block's own fields.
    EXPECT_TRUE(DevModeFileFits(block.data(), block.size(), "pdf", block.size()));
    EXPECT_TRUE(DevModeFileFits(block.data(), block.size(), "PDF", 0));
    EXPECT_FALSE(DevModeFileFits(block.data(), block.size(), "Other Printer", block.size()));
    // A driver reporting four more bytes than the file holds is another driver, so the file is
    // refused.
    EXPECT_FALSE(DevModeFileFits(block.data(), block.size(), "PDF", block.size() + 4));   // another driver
    // One byte short of 220 + 40 fails, as do a 20-byte buffer too short to hold the size words
    // and a null pointer.
    EXPECT_FALSE(DevModeFileFits(block.data(), block.size() - 1, "PDF", 0));              // cut short
    EXPECT_FALSE(DevModeFileFits(block.data(), 20, "PDF", 0));
    EXPECT_FALSE(DevModeFileFits(nullptr, 0, "PDF", 0));
    // An own size of 10 is smaller than the fixed fields before it, so the block is refused
    // although the length still matches.
    block[36] = 10;   // a nonsense own size
    EXPECT_FALSE(DevModeFileFits(block.data(), block.size(), "PDF", 0));
}

// ---- Dates and times ----

TEST(PrintDateTime, FormatsOfTheThirdOfJune1998)
{
    const CalendarNames& names = EnglishCalendarNames();
    // 15:04:05 on a Wednesday; the default format gives the full weekday, month/day/two-digit year
    // and a 12-hour time with lowercase suffix and zero-padded minutes and seconds.
    struct tm when = Calendar(1998, 6, 3, 15, 4, 5, 3);
    EXPECT_EQ(FormatPrintDate(when, DefaultTimeDateFormat(), names), "Wednesday, 6/3/98");
    EXPECT_EQ(FormatPrintTime(when, DefaultTimeDateFormat()), "3:04:05pm");
    // Four-digit year, day first and dots as separators, the same fields the file-time test below
    // turns on to get "3.6.1998".
    EXPECT_EQ(FormatPrintDate(when, Format("0,1,1,0,1,0,1,2,0,0"), names), "3.6.1998");
    EXPECT_EQ(FormatPrintDate(when, Format("1,1,0,0,0,1,1,3,0,0"), names), "Jun 3, 98");
    EXPECT_EQ(FormatPrintDate(when, Format("0,1,0,0,1,1,1,3,0,0"), names), "3 June, 98");
    EXPECT_EQ(FormatPrintDate(when, Format("0,1,0,0,2,1,1,1,0,0"), names), "98-June-3");
    // A 24-hour format without seconds shows hour 15 as "15" and drops the suffix.
    EXPECT_EQ(FormatPrintTime(when, Format("0,1,0,1,0,0,0,0,0,1")), "15:04");
    EXPECT_EQ(FormatPrintTime(when, Format("0,1,0,0,0,0,1,0,1,1")), "3:04:05PM");
    EXPECT_EQ(FormatPrintTime(when, Format("0,0,0,0,0,0,0,0,0,1")), "3:04");
    // The abbreviation still cuts the weekday with numeric months.
    EXPECT_EQ(FormatPrintDate(when, Format("1,1,0,0,0,0,1,0,0,1"), names), "Wed, 6/3/98");
}

TEST(PrintDateTime, NoonMidnightAndTheTurnOfTheCentury)
{
    const CalendarNames& names = EnglishCalendarNames();
    // Hour 12 stays 12 with "pm", and hour 0 shows as 12 with "am".
    EXPECT_EQ(FormatPrintTime(Calendar(2000, 1, 1, 12, 0, 0, 6), DefaultTimeDateFormat()), "12:00:00pm");
    EXPECT_EQ(FormatPrintTime(Calendar(2000, 1, 1, 0, 0, 0, 6), DefaultTimeDateFormat()), "12:00:00am");
    // Two-digit years keep their leading zero, so 2000 prints "00", and 2105 prints "05": only the
    // last two digits are used.
    EXPECT_EQ(FormatPrintDate(Calendar(2000, 1, 1, 0, 0, 0, 6), Format("0,1,0,0,2,0,1,0,0,0"), names), "00/1/1");
    EXPECT_EQ(FormatPrintDate(Calendar(2000, 1, 1, 0, 0, 0, 6), Format("0,1,0,0,0,0,1,0,0,0"), names), "1/1/00");
    EXPECT_EQ(FormatPrintDate(Calendar(2105, 3, 9, 0, 0, 0, 1), Format("0,1,0,0,0,0,1,0,0,0"), names), "3/9/05");
    // Calendar fields out of range never index past the names.
    struct tm odd = Calendar(1998, 6, 3, 0, 0, 0, 3);
    // A month index of 40 and a weekday of -3 lie outside the name tables; the formatter must
    // still return text instead of reading past them.
    odd.tm_mon = 40;
    odd.tm_wday = -3;
    EXPECT_FALSE(FormatPrintDate(odd, Format("0,1,0,0,0,1,1,0,0,1"), names).empty());
    // Now, when the time is 0 or cannot be broken down.
    EXPECT_GT(LocalCalendar(0).tm_year, 100);
}

// ---- Macros ----

TEST(PrintMacros, LongFormsFirstAndOnlyTheFirstOccurrence)
{
    MacroValues values;
    // The fixed moment is 15:04:05 UTC, as the file-time test below states.
    values.printTime = 896886245;   // a fixed moment
    values.fileName = "C:\\a.bmp";
    values.width = 640;
    values.height = 480;
    values.hasImage = true;
    // The expected date goes through the same formatter and local calendar, so the test holds in
    // any time zone.
    std::string date = FormatPrintDate(LocalCalendar(values.printTime), values.format, EnglishCalendarNames());
    // Each macro expands only where it first occurs, and its long and short names count as one
    // macro: $PrintDate is filled in, so the later $pdate stays literal, as does the second $res.
    EXPECT_EQ(ExpandPrintMacros("$PrintDate and $pdate", values), date + " and $pdate");
    EXPECT_EQ(ExpandPrintMacros("$res and $res", values), "640w x 480h and $res");
    // $resolution is matched whole before $res is tried, otherwise the result would be "640w x
    // 480holution".
    EXPECT_EQ(ExpandPrintMacros("[$resolution]", values), "[640w x 480h]");
    // Macro names match without regard to case.
    EXPECT_EQ(ExpandPrintMacros("$FNAME", values), "C:\\a.bmp");
    std::string footer = ExpandPrintMacros("$filename,  $filetime - $filedate, $res", values);
    EXPECT_EQ(footer.find("C:\\a.bmp,  "), 0u);
    EXPECT_NE(footer.find(", 640w x 480h"), std::string::npos);
    // The default footer leaves no $ behind once an image is present.
    EXPECT_EQ(footer.find('$'), std::string::npos);
}

TEST(PrintMacros, ValuesAreNeverExpandedAgainAndFileMacrosNeedAnImage)
{
    MacroValues values;
    values.fileName = "C:\\$res\\$pdate.bmp";
    values.width = 3;
    values.height = 4;
    values.hasImage = true;
    // The inserted file name contains macro text, which must stay literal: values are never
    // scanned again, so "$res" and "$pdate" inside the path survive while the real $res after it
    // expands.
    EXPECT_EQ(ExpandPrintMacros("$fname", values), "C:\\$res\\$pdate.bmp");
    EXPECT_EQ(ExpandPrintMacros("$fname $res", values), "C:\\$res\\$pdate.bmp 3w x 4h");
    // Without an image the file macros stay as typed, but print-time macros such as $ptime still
    // expand.
    values.hasImage = false;
    std::string settingsOnly = ExpandPrintMacros("$filename at $ptime", values);
    EXPECT_EQ(settingsOnly.find("$filename at "), 0u);
    EXPECT_EQ(settingsOnly.find("$ptime"), std::string::npos);
    // A file time of 0 gives today's date.
    values.hasImage = true;
    // A file time of 0 is read as the current moment, giving the same date as LocalCalendar(0).
    values.fileTime = 0;
    EXPECT_EQ(ExpandPrintMacros("$fdate", values),
              FormatPrintDate(LocalCalendar(0), values.format, EnglishCalendarNames()));
    EXPECT_EQ(ExpandPrintMacros("", values), "");
    // Empty text stays empty and a lone "$" is kept.
    EXPECT_EQ(ExpandPrintMacros("$", values), "$");
}

// The time zone of the test's user, for as long as it lives.
class TimeZone {
public:
    // Remembers any TZ value already set so the destructor can put it back, then overwrites it;
    // tzset makes the C library's local-time conversions use the new zone at once.
    explicit TimeZone(const char* zone)
    {
        if (const char* old = getenv("TZ"))
            saved = old, hadZone = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Restores the old TZ, or removes TZ if there was none, and calls tzset again so later tests
    // see the user's own zone.
    ~TimeZone()
    {
        if (hadZone)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Holds the earlier TZ text; read only when hadZone is true.
    std::string saved;
    bool hadZone = false;
};

// A file saved at 15:04:05 UTC on Wednesday 3 June 1998, printed days
// later: the footer's file time and date are the file's, as the clock on
// the user's wall showed them when it was saved (five and a half hours
// east of Greenwich, and nine and a half, where it was Thursday already),
// in the format the user chose.
TEST(PrintMacros, FileTimeIsTheFilesTimeWhereTheUserIs)
{
    MacroValues values;
    values.fileTime = 896886245;
    // The print time is three days and one hour after the file time, so a formatter that used the
    // print time would show another day and hour.
    values.printTime = values.fileTime + 3 * 86400 + 3600;
    values.fileName = "C:\\a.bmp";
    values.hasImage = true;
    values.format = DefaultTimeDateFormat();
    {
        // In POSIX TZ syntax a negative offset lies east of UTC, so "KPT-5:30" turns 15:04:05 UTC
        // into 20:34:05, printed "8:34:05pm" on the same Wednesday.
        TimeZone zone("KPT-5:30");
        EXPECT_EQ(ExpandPrintMacros("$filetime - $filedate", values), "8:34:05pm - Wednesday, 6/3/98");
        EXPECT_EQ(ExpandPrintMacros("$ftime $fdate", values), "8:34:05pm Wednesday, 6/3/98");
        // Switching to 24-hour time, dropping seconds and weekday, four-digit year, day-first
        // order and dot separators gives "20:34 - 3.6.1998".
        values.format[TimeDateFormat::kHours] = 1;
        values.format[TimeDateFormat::kSeconds] = 0;
        values.format[TimeDateFormat::kWeekday] = 0;
        values.format[TimeDateFormat::kCentury] = 1;
        values.format[TimeDateFormat::kOrder] = 1;
        values.format[TimeDateFormat::kSeparator] = 2;
        EXPECT_EQ(ExpandPrintMacros("$filetime - $filedate", values), "20:34 - 3.6.1998");
    }
    {
        // Nine and a half hours east turns 15:04:05 UTC into 00:34:05 the next day, so the time
        // reads "12:34:05AM" and the weekday becomes Thursday.
        TimeZone zone("KPT-9:30");
        values.format = DefaultTimeDateFormat();
        values.format[TimeDateFormat::kUpperCase] = 1;
        EXPECT_EQ(ExpandPrintMacros("$filetime - $filedate", values), "12:34:05AM - Thursday, 6/4/98");
    }
}

// ---- Pages ----

TEST(PrintPages, TilingCoversEveryPixelWithNoBlankPage)
{
    // PlanPages(width, height, scale, pageWidth, pageHeight): at scale 3 a 300-pixel page holds
    // 100 image pixels, so 100 x 100 fits one page while 101 across needs two, the second a tile
    // one pixel wide starting at source x 100.
    PagePlan one = PlanPages(100, 100, 3, 300, 300);
    EXPECT_EQ(one.total(), 1);
    PagePlan wider = PlanPages(101, 100, 3, 300, 300);
    EXPECT_EQ(wider.across, 2);
    EXPECT_EQ(wider.total(), 2);
    EXPECT_EQ(GetPageTile(wider, 101, 100, 1).width, 1);
    EXPECT_EQ(GetPageTile(wider, 101, 100, 1).sourceX, 100);
    // A 301-pixel page at scale 3 gives a step of 100 by integer division, so 301 image pixels
    // need four pages across and the last tile is one pixel wide.
    PagePlan odd = PlanPages(301, 10, 3, 301, 301);
    EXPECT_EQ(odd.stepX, 100);
    EXPECT_EQ(odd.across, 4);
    EXPECT_EQ(GetPageTile(odd, 301, 10, 3).width, 1);
    // Column by column, top to bottom within a column; stored rows bottom-up.
    PagePlan grid = PlanPages(250, 250, 1, 100, 100);
    EXPECT_EQ(grid.total(), 9);
    PageTile second = GetPageTile(grid, 250, 250, 1);
    EXPECT_EQ(second.sourceX, 0);
    EXPECT_EQ(second.sourceTop, 100);
    EXPECT_EQ(second.storedRow, 50);
    PageTile last = GetPageTile(grid, 250, 250, 8);
    EXPECT_EQ(last.sourceX, 200);
    EXPECT_EQ(last.rows, 50);
    EXPECT_EQ(last.storedRow, 0);
    // A scale larger than the page and sizes that are not positive.
    EXPECT_EQ(PlanPages(2, 2, 99, 50, 50).total(), 4);
    // A scale of 99 on a 50-pixel page would give a step of 0, yet the plan still puts at least
    // one pixel on each page, so a 2 x 2 image takes 4 pages; a non-positive image size, scale or
    // page size gives no pages at all.
    EXPECT_EQ(PlanPages(0, 10, 3, 300, 300).total(), 0);
    EXPECT_EQ(PlanPages(10, 10, 0, 300, 300).total(), 0);
    EXPECT_EQ(PlanPages(10, 10, 3, -5, 300).total(), 0);
}

TEST(PrintPages, AlignmentBoxesAndImagesLargerThanThePage)
{
    // Boxes run column by column, three to a column: 0 is top left, 4 the centre and 8 bottom
    // right, so a 100-pixel image on a 300-pixel page lands at 5, 105 or 205 along each axis.
    EXPECT_EQ(GetAlignmentOffset(0, 100, 100, 300, 300).x, 5);
    EXPECT_EQ(GetAlignmentOffset(4, 100, 100, 300, 300).x, 105);
    EXPECT_EQ(GetAlignmentOffset(4, 100, 100, 300, 300).y, 105);
    EXPECT_EQ(GetAlignmentOffset(8, 100, 100, 300, 300).x, 205);
    EXPECT_EQ(GetAlignmentOffset(8, 100, 100, 300, 300).y, 205);
    EXPECT_EQ(GetAlignmentOffset(5, 100, 100, 300, 300).y, 205);   // middle column, bottom row
    // Box numbers outside 0 to 8 land at 5, as box 0 does.
    EXPECT_EQ(GetAlignmentOffset(9, 100, 100, 300, 300).x, 5);
    EXPECT_EQ(GetAlignmentOffset(-1, 100, 100, 300, 300).y, 5);
    // Wider than the page: 5 across, still centred down.
    Point wide = GetAlignmentOffset(4, 900, 100, 300, 300);
    // An image wider than the page cannot be centred across, so x falls back to the left position
    // while y is still centred.
    EXPECT_EQ(wide.x, 5);
    EXPECT_EQ(wide.y, 105);
    // Sizes of 2^40 must not overflow the arithmetic; the offset falls back to the top left on
    // both axes.
    Point huge = GetAlignmentOffset(8, int64_t(1) << 40, int64_t(1) << 40, 300, 300);
    EXPECT_EQ(huge.x, 5);
    EXPECT_EQ(huge.y, 5);
}

// Every strip within the driver's limit, the strips covering the tile's
// columns exactly once apart from the one-pixel overlaps, all rows sent.
void ExpectSoundStrips(int width, int rows, int bits)
{
    // Plans strips for a tile starting at source x 7, so each strip's sourceX must be 7 plus its
    // offset.
    std::vector<BandStrip> strips = PlanBandStrips(7, width, rows, bits);
    ASSERT_FALSE(strips.empty());
    // Counts how many chunks cover each row; every row must be covered exactly once.
    std::vector<int> rowsSeen(size_t(rows), 0);
    // Both start at -1 so the first strip always opens a new chunk of rows.
    int previousEnd = -1, chunkTop = -1;
    for (const BandStrip& strip : strips) {
        // The byte count is widened to 64 bits so a wide strip times many rows cannot wrap before
        // the comparison with kMaxBandBytes.
        EXPECT_LE(uint64_t(AlignRowBytes(uint32_t(strip.width * bits))) * strip.rows, kMaxBandBytes);
        // Strips of one chunk share their first row and follow each other; a new first row starts
        // a chunk at offset 0, while within a chunk each strip starts one pixel before the
        // previous one ended.
        if (strip.rowFromTop != chunkTop) {
            chunkTop = strip.rowFromTop;
            for (int r = 0; r < strip.rows; ++r)
                ++rowsSeen[size_t(strip.rowFromTop + r)];
            EXPECT_EQ(strip.offsetX, 0);
        } else {
            EXPECT_EQ(strip.offsetX, previousEnd - 1);   // one pixel of overlap
        }
        EXPECT_EQ(strip.sourceX, 7 + strip.offsetX);
        previousEnd = strip.offsetX + strip.width;
        if (previousEnd == width)
            EXPECT_LE(strip.offsetX + strip.width, width);
    }
    EXPECT_EQ(previousEnd, width);
    for (int seen : rowsSeen)
        EXPECT_EQ(seen, 1);
}

TEST(PrintPages, BandsAreCutIntoStripsTheDriverCanTake)
{
    // A 100 x 100 band at 8 bits fits the driver limit whole, so it is one band and one strip.
    EXPECT_EQ(GetBandCount(100, 100, 8), 1);
    EXPECT_EQ(PlanBandStrips(0, 100, 100, 8).size(), 1u);
    EXPECT_GT(GetBandCount(3000, 30, 24), 1);
    ExpectSoundStrips(3000, 30, 24);
    ExpectSoundStrips(1166, 823, 24);
    ExpectSoundStrips(1166, 823, 32);
    ExpectSoundStrips(4000, 900, 1);
    ExpectSoundStrips(333, 77, 4);
    // Bands taller than any strip allows are split by rows too.
    EXPECT_EQ(GetBandCount(50, 40000, 24), 0);
    ExpectSoundStrips(50, 40000, 24);
    ExpectSoundStrips(1, 70000, 24);
    // A band with no width or no rows yields no strips.
    EXPECT_TRUE(PlanBandStrips(0, 0, 10, 24).empty());
    EXPECT_TRUE(PlanBandStrips(0, 10, 0, 24).empty());
}

// ---- Pixels and colours ----

// The pixel value at (x, stored row y) of a packed image.
uint32_t PixelAt(const uint8_t* rows, int width, int bits, int x, int y)
{
    // Rows are padded by AlignRowBytes, so the stride comes from width * bits rather than width
    // times bytes per pixel.
    const uint8_t* row = rows + size_t(y) * AlignRowBytes(uint32_t(width * bits));
    switch (bits) {
    // One-bit pixels are packed most significant bit first, so x = 5 is bit 2 of byte 0.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    // Four-bit pixels put even x in the high nibble and odd x in the low nibble.
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    case 8: return row[x];
    default: {
        // Wider pixels are read byte by byte in stored order, which is enough to compare a copy
        // with its source.
        uint32_t value = 0;
        for (int i = 0; i < bits / 8; ++i)
            value = value << 8 | row[size_t(x) * (bits / 8) + i];
        return value;
    }
    }
}

TEST(PrintPixels, BandRowsCopyEveryDepthFromOddOffsets)
{
    for (int bits : {1, 4, 8, 24, 32}) {
        const int width = 37, height = 9;
        std::vector<uint8_t> image(AlignRowBytes(uint32_t(width * bits)) * height);
        // The multiplier gives neighbouring bytes different values, so a copy shifted by a pixel,
        // a nibble or a bit shows up as a mismatch.
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = uint8_t(i * 131 + 17);
        // sx = 5 is not byte-aligned at 1 and 4 bits, so CopyBandRows has to shift bits and
        // nibbles; the band is filled with 0xEE first so stale bytes are not taken for copied
        // ones.
        const int sx = 5, sy = 2, sw = 19, rows = 6;
        std::vector<uint8_t> band(AlignRowBytes(uint32_t(sw * bits)) * rows, 0xEE);
        CopyBandRows(band.data(), image.data(), width, bits, sx, sy, sw, rows);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < sw; ++x)
                ASSERT_EQ(PixelAt(band.data(), sw, bits, x, y), PixelAt(image.data(), width, bits, sx + x, sy + y))
                    << bits << " bits at " << x << "," << y;
    }
}

TEST(PrintPixels, GrayscaleAndBlackAndWhiteTables)
{
    // Equal channels come back unchanged, 77 stays 77, although the weights 30, 54 and 11 sum to
    // 95; a first channel of 255 alone gives 255 * 30 / 100 = 76 with integer division.
    EXPECT_EQ(GrayLevel(77, 77, 77), 77);
    EXPECT_EQ(GrayLevel(255, 0, 0), 76);
    EXPECT_EQ(GrayLevel(255, 255, 254), (30 * 255 + 54 * 255 + 11 * 254) / 100);
    // Entries are listed blue, green, red, reserved, as the colour names below show, and
    // MakeGrayColorTable rewrites the table in place.
    DibColor grays[5] = {{0, 0, 0, 0}, {127, 127, 127, 0}, {128, 128, 128, 0}, {230, 230, 230, 0}, {0, 0, 255, 0}};
    MakeGrayColorTable(grays, 5);
    EXPECT_EQ(grays[0].red, 0);
    EXPECT_EQ(grays[1].red, 185);
    EXPECT_EQ(grays[2].red, 166);
    EXPECT_EQ(grays[3].green, 230);
    EXPECT_EQ(grays[4].blue, 76 + 58);
    // Pure red prints black, cyan and the light colours white.
    DibColor colors[6] = {{0, 0, 255, 0}, {255, 255, 0, 0}, {128, 128, 128, 0},
                          {0, 255, 255, 0}, {128, 0, 0, 0}, {250, 250, 250, 0}};
    // Black-and-white maps each checked channel to 0 or 255: pure red and navy become black, while
    // cyan, yellow, mid gray and near-white become white.
    MakeBlackWhiteColorTable(colors, 6);
    EXPECT_EQ(colors[0].red, 0);
    EXPECT_EQ(colors[1].red, 255);
    EXPECT_EQ(colors[2].red, 255);
    EXPECT_EQ(colors[3].red, 255);   // yellow
    EXPECT_EQ(colors[4].blue, 0);    // navy
    EXPECT_EQ(colors[5].green, 255);
    EXPECT_EQ(NearestStandardColor({192, 192, 192, 0}), 8);
}

TEST(PrintPixels, ImageSizesAreCheckedBeforeAnythingIsRead)
{
    // Rows are padded to four bytes: ten 24-bit pixels take 30 bytes, padded to 32, times 10 rows
    // is 320; ten 1-bit pixels take 2 bytes, padded to 4, times 10 is 40.
    EXPECT_EQ(ImagePixelBytes(10, 10, 24), 32u * 10);
    EXPECT_EQ(ImagePixelBytes(10, 10, 1), 40u);
    // A result of 0 marks a rejected image: non-positive dimensions, depths 16 and 2, and a
    // product too large to hold all return 0.
    EXPECT_EQ(ImagePixelBytes(0, 10, 8), 0u);
    EXPECT_EQ(ImagePixelBytes(10, -1, 8), 0u);
    EXPECT_EQ(ImagePixelBytes(10, 10, 16), 0u);
    EXPECT_EQ(ImagePixelBytes(10, 10, 2), 0u);
    EXPECT_EQ(ImagePixelBytes(2000000000, 2000000000, 24), 0u);
    // An 8-bit image carries a 256-entry palette of 4 bytes each after the 40-byte header; 24 bits
    // has none.
    EXPECT_EQ(GetDibHeaderSize(8), 40u + 1024);
    EXPECT_EQ(GetDibHeaderSize(24), 40u);
    // GHND gives a movable, zeroed block of 3 bytes, here with 9 in the last.
    HGLOBAL source = GlobalAlloc(GHND, 3);
    static_cast<uint8_t*>(GlobalLock(source))[2] = 9;
    GlobalUnlock(source);
    // The copy is asked for 8 bytes, so the source's 3 are copied and bytes 3 to 7 are zero.
    HGLOBAL copy = DuplicateGlobalBlock(source, 8);   // longer than the source: zero-filled
    ASSERT_TRUE(copy);
    EXPECT_EQ(GlobalSize(copy), 8u);
    const uint8_t* bytes = static_cast<const uint8_t*>(GlobalLock(copy));
    EXPECT_EQ(bytes[2], 9);
    EXPECT_EQ(bytes[7], 0);
    GlobalUnlock(copy);
    GlobalFree(copy);
    GlobalFree(source);
}

// ---- Meter and job names ----

TEST(PrintMeter, PercentReachesOneHundredAtTheLastStepAndNeverMore)
{
    // Thirteen equal steps: the percent must never go down, must change at every step (13 changes
    // counted from the -1 start) and must stay below 100 until the last.
    const int64_t total = 13 * 1000;
    int last = -1, changes = 0;
    for (int step = 1; step <= 13; ++step) {
        int percent = MeterPercent(int64_t(step) * 1000, total);
        EXPECT_GE(percent, last);
        changes += percent != last;
        last = percent;
        if (step < 13)
            EXPECT_LT(percent, 100);
    }
    EXPECT_EQ(last, 100);
    EXPECT_EQ(changes, 13);
    // Progress past the total and a total of 0 both give 100; 2^50 of 2^51 gives exactly 50.
    EXPECT_EQ(MeterPercent(total * 2, total), 100);
    EXPECT_EQ(MeterPercent(5, 0), 100);
    EXPECT_EQ(MeterPercent(int64_t(1) << 50, (int64_t(1) << 51)), 50);
}

TEST(PrintMeter, DocumentNamesAndTheFirstLine)
{
    // The document name is the title, " - " and the path while it stays short: 30 and 31
    // characters are kept, 32 falls back to the title alone.
    EXPECT_EQ(DocumentName("Kaptura 99", "C:\\pictures\\a.bmp"), "Kaptura 99 - C:\\pictures\\a.bmp");
    EXPECT_EQ(DocumentName("Kaptura 99", "C:\\pictures\\a.bmp").size(), 30u);
    EXPECT_EQ(DocumentName("Kaptura 99", "C:\\pictures1\\a.bmp"), "Kaptura 99 - C:\\pictures1\\a.bmp");
    EXPECT_EQ(DocumentName("Kaptura 99", "C:\\pictures12\\a.bmp"), "Kaptura 99");
    // Only the part after the last backslash is quoted; text with no backslash is quoted whole.
    EXPECT_EQ(PrintingLine("C:\\pictures\\a.bmp"), "Printing 'a.bmp' on the");
    EXPECT_EQ(PrintingLine("Screen Capture"), "Printing 'Screen Capture' on the");
}

}  // namespace pagent
