// The Capture Setup sheet: ten pages over a copy of the capture settings'
// page keys, written back only by the sheet's OK.
#pragma once

#include "../../../framework/Controls.h"
#include "../../../framework/PropertySheet.h"
#include "CaptureSetupValues.h"
#include "KindPages.h"

// Edits its caller's array in place through v_ rather than keeping a copy, so the array it was
// built with must outlive the page.
class XPropertyPageSendTo : public CPropertyPage {
public:
    // The parameter binds only to an int array of exactly kSendtoPageCount elements, so a
    // wrong-sized array fails to compile.
    explicit XPropertyPageSendTo(int (&values)[kSendtoPageCount]);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    afx_msg void OnFile();
    afx_msg void OnPrinter();
    afx_msg void OnSetPrint();
    afx_msg void OnSetFile();
    void EnableFileOptions();
    void EnablePrinterOptions();
    // A reference, not a copy: every write the page makes lands in the array passed to the
    // constructor.
    int (&v_)[kSendtoPageCount];
    DECLARE_MESSAGE_MAP()
};

class XPropertyPageCapture : public CPropertyPage {
public:
    // Like the Send To page, it takes a fixed-size array by reference, here of kCapturePageCount
    // ints.
    explicit XPropertyPageCapture(int (&values)[kCapturePageCount]);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    afx_msg void OnAddFrame();
    afx_msg void OnColorOption();
    afx_msg void OnSetFrame();
    afx_msg void OnSetBlackWhite();
    void EnableSetButtons();
    int (&v_)[kCapturePageCount];
    DECLARE_MESSAGE_MAP()
};

class XPropertyPageNotify : public CPropertyPage {
public:
    explicit XPropertyPageNotify(int (&values)[kNotifyPageCount]);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Takes the id of the control that sent the command, so one handler can serve several choices.
    afx_msg void OnSoundChoice(UINT id);
    afx_msg void OnFlashChoice(UINT id);
    afx_msg void OnTestSound();
    afx_msg void OnTestFlash();
    afx_msg void OnPaint();
    // Four static controls held by the page itself; they live exactly as long as the page.
    CStatic icons_[4];
    int (&v_)[kNotifyPageCount];
    DECLARE_MESSAGE_MAP()
};

// Owns both the values and the ten pages as members, so they are created and destroyed with the
// sheet. Members are built in declaration order, so the pages bound to parts of values_ must stay
// declared after it.
class XPropertySheetCaptureSetup : public CPropertySheet {
public:
    XPropertySheetCaptureSetup();
    ~XPropertySheetCaptureSetup() override;

protected:
    void PlaceSheet() override;
    afx_msg void OnOK();
    afx_msg void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    // The values first: the pages edit them in place.
    CaptureSetupValues values_;
    XPropertyPageSendTo sendTo_;
    XPropertyPageCapture capture_;
    XPropertyPageScreen screen_;
    XPropertyPageWindow window_;
    XPropertyPageRegion region_;
    XPropertyPageTitleMenu titleMenu_;
    XPropertyPageFreehand freehand_;
    XPropertyPageButton button_;
    XPropertyPageControlBar commandBar_;
    XPropertyPageNotify notify_;
};
