// The plug-in's application object and its identity: the few constants that make the framework
// code differ between the plug-ins.
#pragma once

#include <cstdint>

#include "platform/mfc/afxwin.h"
#include "plugins/framework/fieldtable.h"

namespace framework {

struct PluginDispatch;

struct PluginIdentity {
  std::uint16_t method;            // method number passed to HOSTLNK
  const char* caption;             // caption of the plug-in's own message boxes
  UINT search_results_template;    // template of the search-results dialog
  // The plug-in's own GETSCRINFO and CHEK_ITEM, reached without the exported symbols so that
  // two plug-ins in one process never bind to each other's.
  void (*scr_info)(std::uint8_t code, const FieldTable** out);
  std::int16_t (*check_item)(char* msg, std::uint8_t* item);
  // What the item and column exports dispatch on (plugin_exports.h).
  const PluginDispatch* dispatch;
};

// Each plug-in module defines its identity; the framework linked into it reads that one (as
// does a test program that uses the framework's dialogs).
extern const PluginIdentity kPlugin;

// One static instance per plug-in, `theApp`, followed by the class library's module entry so
// that loading the plug-in runs InitInstance and unloading it ExitInstance.
class CMethodApp : public CWinApp {
 public:
  CMethodApp() : CWinApp(nullptr) {}

  // The dialog colours: background RGB(192,192,192), text RGB(0,0,128).
  BOOL InitInstance() override;
  int ExitInstance() override;
};

}  // namespace framework
