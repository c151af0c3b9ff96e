// The class-library subset the system calls: the application object and its module entry,
// text strings and the string table, windows with message maps, modal dialogs with data
// exchange, buttons and bitmap buttons, and the application's message box.
//
// The library is static: every module (plug-in, program, test) links its own copy, with its
// own application object, title and resources, as a dynamic library built on the class library
// had them. Windows themselves are the process's (platform/winapi).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/winapi/window_table.h"

// ---------------------------------------------------------------------------------------------
// Text strings.

class CString {
 public:
  CString() = default;
  CString(LPCSTR text) : s_(text != nullptr ? text : "") {}  // NOLINT: converts as the library's did
  CString(const CString&) = default;
  CString& operator=(const CString&) = default;
  CString& operator=(LPCSTR text) {
    s_ = text != nullptr ? text : "";
    return *this;
  }

  operator LPCSTR() const { return s_.c_str(); }  // NOLINT
  int GetLength() const { return static_cast<int>(s_.size()); }
  BOOL IsEmpty() const { return s_.empty() ? TRUE : FALSE; }
  void Empty() { s_.clear(); }
  // 0 when equal with the letters A..Z folded; otherwise the sign of the first difference.
  int CompareNoCase(LPCSTR other) const;
  char GetAt(int index) const { return s_[static_cast<std::size_t>(index)]; }

  CString& operator+=(LPCSTR text) {
    s_ += text != nullptr ? text : "";
    return *this;
  }
  CString& operator+=(char c) {
    s_ += c;
    return *this;
  }
  friend CString operator+(const CString& a, LPCSTR b) {
    CString r = a;
    r += b;
    return r;
  }
  friend bool operator==(const CString& a, LPCSTR b) { return a.s_ == (b != nullptr ? b : ""); }

  // A buffer of at least `minLength` characters plus a terminator to write into; ReleaseBuffer
  // then takes the text up to its terminator (or `newLength` characters).
  LPSTR GetBuffer(int minLength);
  void ReleaseBuffer(int newLength = -1);

  // The string `id` of the module's string table; FALSE (and empty) when there is none.
  BOOL LoadString(UINT id);

 private:
  std::string s_;
};

// ---------------------------------------------------------------------------------------------
// Resources: each module's table of dialog templates and strings, resolved in the module that
// asks, never across modules (plug-ins reuse template ids).

struct AfxStringResource {
  UINT id;
  const char* text;
};

struct AfxMenuResource {
  UINT id;
  std::span<const MenuItemDef> menu;
};

struct AfxResourceTable {
  std::span<const DialogTemplate> dialogs;
  std::span<const AfxStringResource> strings;
  const AfxResourceTable* base;  // searched next (a library's resources under the module's)
  std::span<const AfxMenuResource> menus = {};
};

// Each module that has resources defines this; a module without gets an empty table. The
// class library's own strings are searched last.
const AfxResourceTable& AfxGetModuleResources();

const DialogTemplate* AfxFindDialogTemplate(UINT id);
// The menu `id` of the module's resources; empty when there is none.
std::span<const MenuItemDef> AfxFindMenu(UINT id);

// The string table's message formatting: "%1" and "%2" of string `id` replaced by the texts.
void AfxFormatString1(CString& out, UINT id, LPCSTR s1);
void AfxFormatString2(CString& out, UINT id, LPCSTR s1, LPCSTR s2);

// The class library's own strings.
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 61716;  // "String out of range (%1)"

// ---------------------------------------------------------------------------------------------
// Windows and message maps.

class CWnd;
using AFX_PMSG = void (CWnd::*)();

enum class AfxSig : unsigned char {
  end,
  vv,      // void ()
  is_wuu,  // int (CWnd*, UINT, UINT): WM_MOUSEACTIVATE
  l_wl,    // LRESULT (WPARAM, LPARAM)
  v_w,     // void (CWnd*): WM_SETFOCUS, WM_KILLFOCUS
};

union AfxMessageFn {
  AFX_PMSG vv;
  int (CWnd::*is_wuu)(CWnd*, UINT, UINT);
  LRESULT (CWnd::*l_wl)(WPARAM, LPARAM);
  void (CWnd::*v_w)(CWnd*);
};

struct AFX_MSGMAP_ENTRY {
  UINT message;
  UINT code;  // WM_COMMAND: notification code
  UINT id;    // WM_COMMAND: control id
  AfxSig sig;
  AfxMessageFn pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* base;
  const AFX_MSGMAP_ENTRY* entries;
};

#define afx_msg

#define DECLARE_MESSAGE_MAP() \
 protected:                   \
  const AFX_MSGMAP* GetMessageMap() const override;

// The map is built on first use and chained to the base class's map.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)               \
  const AFX_MSGMAP* theClass::GetMessageMap() const {        \
    using ThisClass = theClass;                              \
    using TheBaseClass = baseClass;                          \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                   \
  {0, 0, 0, AfxSig::end, {}}};                                              \
  static const AFX_MSGMAP map = {this->TheBaseClass::GetMessageMap(), entries}; \
  return &map;                                                              \
  }

#define AFX_COMMAND_ENTRY(code, id, memberFxn) \
  {WM_COMMAND, code, static_cast<UINT>(id), AfxSig::vv, {.vv = static_cast<AFX_PMSG>(&ThisClass::memberFxn)}},
#define ON_COMMAND(id, memberFxn) AFX_COMMAND_ENTRY(BN_CLICKED, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) AFX_COMMAND_ENTRY(BN_CLICKED, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) AFX_COMMAND_ENTRY(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) AFX_COMMAND_ENTRY(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) AFX_COMMAND_ENTRY(CBN_SELCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) AFX_COMMAND_ENTRY(LBN_SELCHANGE, id, memberFxn)
#define ON_WM_MOUSEACTIVATE()            \
  {WM_MOUSEACTIVATE, 0, 0, AfxSig::is_wuu, \
   {.is_wuu = static_cast<int (CWnd::*)(CWnd*, UINT, UINT)>(&ThisClass::OnMouseActivate)}},
#define ON_WM_SETFOCUS() \
  {WM_SETFOCUS, 0, 0, AfxSig::v_w, {.v_w = static_cast<void (CWnd::*)(CWnd*)>(&ThisClass::OnSetFocus)}},
#define ON_MESSAGE(message, memberFxn) \
  {message, 0, 0, AfxSig::l_wl, {.l_wl = static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)}},

// The class library's command help request (F1 in a dialog).
constexpr UINT WM_COMMANDHELP = 0x0365;

class CDataExchange;

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = 0;
  HWND GetSafeHwnd() const { return m_hWnd; }

  // The permanent object attached to the window, else a temporary one kept by this module.
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);

  // Attaches this object to control `id` of `parent`: its messages reach this object's map.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  BOOL SubclassWindow(HWND hwnd);

  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  void SetWindowText(LPCSTR text) { ::SetWindowText(m_hWnd, text); }
  int GetWindowText(LPSTR buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return ::SendMessage(m_hWnd, message, wParam, lParam); }
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
  }
  // Sends the message to every child window (and, with bDeep, to theirs).
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                BOOL bOnlyPerm = FALSE);
  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK) { return ::MessageBox(m_hWnd, text, caption, type); }

  // Exchanges every control of the dialog with its member: TRUE loads the members from the
  // controls (and validates), FALSE shows the members. FALSE when the exchange failed.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // The window procedure: the message map first, then the window's default processing.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual const AFX_MSGMAP* GetMessageMap() const;

  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnSetFocus(CWnd* pOldWnd);

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  virtual BOOL OnInitDialog();
  // The default processing of the message being handled.
  LRESULT Default();

 private:
  friend LRESULT AfxWndProc(void* ctx, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  struct Current {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  Current m_current{};
};

// The hook through which the window table reaches this module's objects.
LRESULT AfxWndProc(void* ctx, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class CButton : public CWnd {};

// A button that shows bitmaps instead of its caption. AutoLoad takes the caption of control
// `id` and records the bitmaps named caption + "U" (up) and caption + "D" (down).
class CBitmapButton : public CButton {
 public:
  BOOL AutoLoad(UINT id, CWnd* parent);
  const CString& GetUpBitmapName() const { return m_strUp; }
  const CString& GetDownBitmapName() const { return m_strDown; }

 private:
  CString m_strUp;
  CString m_strDown;
};

// ---------------------------------------------------------------------------------------------
// Modal dialogs and data exchange.

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // Runs the dialog of this module's template; -1 when the module has no such template.
  virtual int DoModal();
  void EndDialog(int result) { ::EndDialog(m_hWnd, result); }
  UINT GetTemplateId() const { return m_nIDTemplate; }

  // UpdateData(FALSE); TRUE.
  BOOL OnInitDialog() override;

 protected:
  // UpdateData(TRUE), then EndDialog(IDOK) when it succeeded.
  virtual void OnOK();
  virtual void OnCancel();

  DECLARE_MESSAGE_MAP()

 private:
  UINT m_nIDTemplate;
  HWND m_hWndParent;
};

// One exchange pass. Without exceptions a failure is a state: after Fail, PrepareCtrl returns
// 0 and every DDX_ and DDV_ function does nothing, so the rest of the pass is skipped.
class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

  // The control about to be exchanged (the one a failure returns the focus to); 0 after a
  // failure, or when the dialog has no such control (which fails the exchange).
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Fails the exchange: the focus goes back to the last control, UpdateData returns FALSE.
  void Fail();
  BOOL Failed() const { return m_bFailed; }

  HWND m_hWndLastControl = 0;
  BOOL m_bEditLastControl = FALSE;

 private:
  BOOL m_bFailed = FALSE;
};

void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// A longer text: string AFX_IDP_PARSE_STRING_SIZE with the maximum for %1 in the application's
// message box with an exclamation icon, and the exchange fails.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
// Save: the selected entry's text (empty without a selection). Load: selects the first entry
// that begins with the value (none for an empty value).
void DDX_LBString(CDataExchange* pDX, int id, CString& value);
// The selected entry's index of a combo box (-1: none).
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);

// ---------------------------------------------------------------------------------------------
// The application.

class CWinApp {
 public:
  // Without a name the application is titled by its module's file name ("ZENPR20").
  explicit CWinApp(LPCSTR appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();  // TRUE
  virtual int ExitInstance();   // the exit code: WM_QUIT's after Run, else 0
  // The message loop: until WM_QUIT, whose code it keeps; then ExitInstance.
  virtual int Run();

  // The colours of the module's dialogs (kept by the window table, per module).
  void SetDialogBkColor(COLORREF background = RGB(192, 192, 192), COLORREF text = RGB(0, 0, 0));
  // The profile settings (the recent-file list): none are kept.
  void LoadStdProfileSettings(UINT maxMru = 4);
  // Takes the template; the first one serves OnFileNew.
  void AddDocTemplate(class CSingleDocTemplate* pTemplate);
  // The new-file command: a new empty document in a frame of its own.
  void OnFileNew();
  // The wait cursor: a count, shown while above 0.
  void BeginWaitCursor() { ++m_nWaitCursorCount; }
  void EndWaitCursor() {
    if (m_nWaitCursorCount > 0) --m_nWaitCursorCount;
  }

  CWnd* m_pMainWnd = nullptr;
  int m_nWaitCursorCount = 0;
  int m_nExitCode = 0;

 private:
  std::vector<std::unique_ptr<class CSingleDocTemplate>> m_templates;
};

// The program's entry: InitInstance, then Run; FALSE from InitInstance ends with ExitInstance.
int AfxWinMain();
CWnd* AfxGetMainWnd();

// ---------------------------------------------------------------------------------------------
// Single-document programs: a document, a view in a frame with a menu, made by a template.

constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr int AFX_IDW_PANE_FIRST = 0xE900;

class CDocument {
 public:
  CDocument() = default;
  virtual ~CDocument() = default;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;
  virtual BOOL OnNewDocument() { return TRUE; }
  CString m_strTitle = "Untitled";
};

class CView : public CWnd {
 public:
  CDocument* GetDocument() const { return m_pDocument; }
  CDocument* m_pDocument = nullptr;
};

class CFrameWnd : public CWnd {
 public:
  // Creates the hidden top-level window titled "<application> - <document>" with menu
  // `nIDResource` of the module's resources.
  BOOL LoadFrame(UINT nIDResource, LPCSTR documentTitle);
  CView* GetActiveView() const { return m_pView; }
  void SetActiveView(CView* view) { m_pView = view; }
  // Shows the frame and gives the view the focus.
  void ActivateFrame();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Commands go to the view first, then to the frame.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  afx_msg void OnAppExit();
  DECLARE_MESSAGE_MAP()

 private:
  CView* m_pView = nullptr;
};

template <class T>
struct AfxClass {};
#define RUNTIME_CLASS(T) AfxClass<T>{}

class CSingleDocTemplate {
 public:
  template <class Doc, class Frame, class View>
  CSingleDocTemplate(UINT nIDResource, AfxClass<Doc>, AfxClass<Frame>, AfxClass<View>)
      : m_nIDResource(nIDResource),
        m_newDocument([] { return std::unique_ptr<CDocument>(new Doc); }),
        m_newFrame([] { return std::unique_ptr<CFrameWnd>(new Frame); }),
        m_newView([] { return std::unique_ptr<CView>(new View); }) {}
  ~CSingleDocTemplate();
  CSingleDocTemplate(const CSingleDocTemplate&) = delete;
  CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

  // A new empty document (the path is not read); its frame becomes the main window when
  // there is none. nullptr when the frame or the document could not be made.
  CDocument* OpenDocumentFile(LPCSTR path);
  CFrameWnd* GetFrame() const { return m_frame.get(); }

 private:
  UINT m_nIDResource;
  std::function<std::unique_ptr<CDocument>()> m_newDocument;
  std::function<std::unique_ptr<CFrameWnd>()> m_newFrame;
  std::function<std::unique_ptr<CView>()> m_newView;
  std::unique_ptr<CDocument> m_document;
  std::unique_ptr<CFrameWnd> m_frame;
  std::unique_ptr<CView> m_view;
};

CWinApp* AfxGetApp();

// The class library's module entry: defined right after the module's application object, it
// runs InitInstance when the module is loaded and ExitInstance when it is unloaded, then drops
// what the module set in the window table.
class CModuleEntry {
 public:
  explicit CModuleEntry(CWinApp& app);
  ~CModuleEntry();
  CModuleEntry(const CModuleEntry&) = delete;
  CModuleEntry& operator=(const CModuleEntry&) = delete;

 private:
  CWinApp& m_app;
};

// An address inside this module (the key of its dialog colours).
const void* AfxModuleAddress();

// The title the application's message boxes carry (the program's name until one is set).
void AfxSetAppTitle(LPCSTR title);
LPCSTR AfxGetAppTitle();

// A message box owned by the active window, captioned with the application's title.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK);
