// zenhost, the command-line host: loads the method plug-in and HOSTLNK by file name and predicts
// parts lists, loads and shows the library defaults, and stores and fetches library parts.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/zenhost/commands.h"
#include "host/zenhost/edit.h"
#include "host/zenhost/modules.h"
#include "host/zenhost/predict.h"

namespace {

using namespace zenhost;

// Turns one command line into one run of a subcommand. Run picks out help and the command word,
// Parse fills an Arguments record from the rest, and the subcommand's runner checks its positional
// arguments, loads the modules it needs and passes them to the function that does the work. A
// runner returns an exit code, which travels back through Run to Finished. Refused arguments and
// failed loads are reported on stderr, so stdout carries just results and requested help.
constexpr const char* kUsage =
    "usage: zenhost predict [--method M] [--env CODE] [--temp T] [--csv] [--plugins DIR] PARTS_FILE|-\n"
    "       zenhost defaults load [--method M] [--plugins DIR] FILE\n"
    "       zenhost defaults show [--method M] [--plugins DIR]\n"
    "       zenhost library put [--method M] [--plugins DIR] GENERIC_NAME PARTS_LINE\n"
    "       zenhost library load [--method M] [--plugins DIR] PARTS_FILE\n"
    "       zenhost library get [--method M] [--plugins DIR] FAMILY GENERIC_NAME\n"
    "       zenhost edit [--method M] [--block|--global] [--env CODE] [--temp T] [--plugins DIR] PARTS_LINE\n"
    "       zenhost codes [--plugins DIR]\n"
    "       zenhost --help\n"
    "M is the method: 20 MIL-HDBK-217F N2 part stress (ZENPR20.so, the default), 6 MIL-HDBK-217E N1\n"
    "part stress (ZENPR06.so) or 19 MIL-HDBK-217F N2 parts count (ZENPR19.so); the library parts and\n"
    "defaults are the method's. ZENPR20.so imports the parts lines of every method.\n"
    "CODE is an environment (GB, GMS, GF, ... CL) or its number 1..27; T a temperature 0..150 C.\n"
    "The plug-ins and HOSTLNK.so are taken from DIR, else from the build tree.\n";

// Returns the exit code so a caller can refuse and leave in one statement; with a null `why` the
// usage text stands alone.
int Usage(const char* why) {
  if (why != nullptr) std::fprintf(stderr, "zenhost: %s\n", why);
  std::fputs(kUsage, stderr);
  return kExitUsage;
}

// Output that cannot be written is a failure, with the system's word for why.
int Finished(int rc) {
  // stdout is buffered, so a full disk may show only at the flush; ferror also catches a write
  // that failed earlier. Either one replaces the command's own exit code.
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return rc;
  std::fprintf(stderr, "zenhost: the output cannot be written: %s\n", std::strerror(errno));
  return kExitUsage;
}

// The values here are what a command gets when an option is absent. Run reads a nonzero editMode
// as a sign that --block or --global was given.
struct Arguments {
  std::uint8_t method = 20;
  std::string plugins;
  PredictOptions predict;
  std::uint8_t editMode = 0;  // MODE_ITEM
  std::vector<std::string> positional;
};

// The options of a subcommand; `predictOptions` admits --env, --temp and --csv.
bool Parse(int argc, char** argv, int first, bool predictOptions, Arguments* a, std::string* why) {
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    // The value is checked for here once, so the branches below can take argv[++i] without a bound
    // check. Where --env and --temp are not admitted they don't count as taking a value and end as
    // unknown options.
    const bool takesValue = arg == "--method" || arg == "--plugins" || (predictOptions && (arg == "--env" || arg == "--temp"));
    if (takesValue && i + 1 >= argc) {
      *why = arg + " needs a value";
      return false;
    }
    if (arg == "--method") {
      const std::string v = argv[++i];
      int m = 0;
      // The number must use up the whole argument: "20x" stops before the end and an empty value
      // fails to parse, so both are refused.
      const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), m);
      if (ec != std::errc() || ptr != v.data() + v.size() || (m != 20 && m != 6 && m != 19)) {
        *why = "--method takes 20, 6 or 19";
        return false;
      }
      a->method = static_cast<std::uint8_t>(m);
    } else if (arg == "--plugins") {
      a->plugins = argv[++i];
    } else if (predictOptions && arg == "--env") {
      // Code 0 means no such environment. The index has already moved on, so argv[i] in the
      // message is the value, not the option.
      a->predict.environment = EnvironmentCode(argv[++i]);
      if (a->predict.environment == 0) {
        *why = std::string("no environment \"") + argv[i] + "\"";
        return false;
      }
    } else if (predictOptions && arg == "--temp") {
      const std::string v = argv[++i];
      float t = 0.0f;
      const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), t);
      // The range is tested as a negated "inside", because from_chars accepts "nan" and a NaN
      // fails both comparisons; testing for t < 0 or t > 150 would let it through.
      if (ec != std::errc() || ptr != v.data() + v.size() || !(t >= 0.0f && t <= 150.0f)) {
        *why = "--temp takes a temperature 0..150";
        return false;
      }
      a->predict.temperature = t;
    } else if (predictOptions && (arg == "--block" || arg == "--global")) {
      // When both are given, the later one counts.
      a->editMode = arg == "--block" ? framework::MODE_BLOCK : framework::MODE_GLOBAL;
    } else if (predictOptions && arg == "--csv") {
      a->predict.csv = true;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      *why = "unknown option " + arg;
      return false;
    } else {
      // Positional arguments may stand between options in any order. A lone "-" lands here too,
      // which is how predict gets its name for the standard input.
      a->positional.push_back(arg);
    }
  }
  return true;
}

// Owns the loaded modules, which are unloaded when it goes out of scope, so it must outlive every
// call through them and the reference Importer returns.
struct Loaded {
  MethodPlugin plugin;
  MethodPlugin zenpr20;  // the import, for the methods that have none
  HostLibrary library;
  bool haveLibrary = false;
  // Only method 20 has its import bound. Methods 6 and 19 therefore fall back on zenpr20, which
  // Load fills for them and leaves empty for method 20.
  const MethodPlugin& Importer() const { return plugin.import != nullptr ? plugin : zenpr20; }
};

// kNone neither opens the library file nor insists that HOSTLNK loads; the other two require both.
enum class Library { kNone, kRead, kWrite };

// The method's plug-in and the import; HOSTLNK, with its library file opened for `library`.
bool Load(const Arguments& a, Library library, Loaded* l) {
  const ModuleDirs dirs = a.plugins.empty() ? BuildTreeDirs() : OneDir(a.plugins);
  std::string error;
  // The second load is skipped for method 20, whose plug-in is already the importer.
  if (LoadMethodPlugin(dirs, a.method, &l->plugin, &error) != 0 ||
      (a.method != 20 && LoadMethodPlugin(dirs, 20, &l->zenpr20, &error) != 0)) {
    std::fprintf(stderr, "zenhost: %s\n", error.c_str());
    return false;
  }
  // A failed load is only recorded at first: with kNone the command goes on without HOSTLNK, and
  // the caller has to look at haveLibrary.
  l->haveLibrary = LoadHostLibrary(dirs, &l->library, &error) == 0;
  if (!l->haveLibrary) {
    if (library == Library::kNone) return true;
    std::fprintf(stderr, "zenhost: %s\n", error.c_str());
    return false;
  }
  if (library == Library::kNone || OpenLibraryFile(l->library, library == Library::kWrite, &error) == 0) return true;
  std::fprintf(stderr, "zenhost: the library cannot be opened: %s\n", error.c_str());
  return false;
}

int RunPredict(const Arguments& a) {
  if (a.positional.size() != 1) return Usage("predict takes one parts file (or - for the standard input)");
  const std::string& path = a.positional[0];
  // The parts file is opened before any module is loaded, so a mistyped path is reported at once.
  // The standard input is not ours to close, hence the tests before each fclose.
  std::FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    std::fprintf(stderr, "zenhost: %s: %s\n", path.c_str(), std::strerror(errno));
    return kExitUsage;
  }
  Loaded l;
  if (!Load(a, Library::kRead, &l)) {
    if (in != stdin) std::fclose(in);
    return kExitUsage;
  }
  // The buffer is static because stdout goes on using it after this function returns, up to the
  // flush in Finished. setvbuf has to come before the first output to the stream.
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  const int rc = Predict(l.plugin, l.Importer(), &l.library, a.predict, in, stdout);
  if (in != stdin) std::fclose(in);
  return rc;
}

int RunEdit(const Arguments& a) {
  if (a.positional.size() != 1) return Usage("edit takes one parts-list line");
  // The plug-in finds HOSTLNK by the loader's search, which ends with PATH.
  const ModuleDirs dirs = a.plugins.empty() ? BuildTreeDirs() : OneDir(a.plugins);
  const char* path = std::getenv("PATH");
  // The chosen directory goes in front of the others in PATH: "/a" before "/usr/bin" gives
  // "/a:/usr/bin". An empty or unset PATH adds no colon, since an empty entry can stand for the
  // current directory.
  const std::string searched = dirs.hostlnk + (path != nullptr && *path != '\0' ? ":" + std::string(path) : "");
  (void)::setenv("PATH", searched.c_str(), 1);
  // A block or a mask of method 20 is edited as it stands; an item, or a block carried into
  // another method, takes the library defaults.
  const bool needsLibrary = a.editMode == framework::MODE_ITEM || a.method != 20;
  Loaded l;
  // With --method 20 --block this asks for kNone; with --method 6 --block, or with no mode option,
  // for kRead. A HOSTLNK that did not load under kNone is passed on as null.
  if (!Load(a, needsLibrary ? Library::kRead : Library::kNone, &l)) return kExitUsage;
  return EditLine(l.plugin, l.Importer(), l.haveLibrary ? &l.library : nullptr, a.predict, a.editMode,
                  a.positional[0], stdout);
}

// `use` of the file at path, opened for reading; a file that cannot be opened is bad usage.
template <typename Use>
int WithFile(const std::string& path, Use use) {
  // `use` returns the exit code and leaves the file open; it is closed here on the single way out.
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    std::fprintf(stderr, "zenhost: %s: %s\n", path.c_str(), std::strerror(errno));
    return kExitUsage;
  }
  const int rc = use(in);
  std::fclose(in);
  return rc;
}

int RunDefaults(const Arguments& a) {
  if (a.positional.empty()) return Usage("defaults takes load FILE or show");
  const std::string& what = a.positional[0];
  if (what == "load" && a.positional.size() == 2)
    return WithFile(a.positional[1], [&a](std::FILE* in) {
      // Loaded lives inside the lambda, so the modules are loaded only once the file is open and
      // are released before it is closed.
      Loaded l;
      return Load(a, Library::kWrite, &l) ? LoadDefaults(l.plugin, l.library, in, a.positional[1], stdout)
                                          : kExitUsage;
    });
  if (what == "show" && a.positional.size() == 1) {
    Loaded l;
    return Load(a, Library::kRead, &l) ? ShowDefaults(l.plugin, l.library, stdout) : kExitUsage;
  }
  return Usage("defaults takes load FILE or show");
}

int RunLibrary(const Arguments& a) {
  // load is handled first because it takes two positional arguments where put and get take three.
  if (a.positional.size() == 2 && a.positional[0] == "load")
    return WithFile(a.positional[1], [&a](std::FILE* in) {
      Loaded l;
      return Load(a, Library::kWrite, &l) ? LibraryLoad(l.plugin, l.Importer(), l.library, in, a.positional[1], stdout)
                                          : kExitUsage;
    });
  if (a.positional.size() != 3 || (a.positional[0] != "put" && a.positional[0] != "get"))
    return Usage("library takes put GENERIC_NAME PARTS_LINE, load PARTS_FILE or get FAMILY GENERIC_NAME");
  // The name's place depends on the command: second in "put NAME LINE", third in "get FAMILY
  // NAME". Its length is checked before anything is loaded.
  const std::string& name = a.positional[0] == "put" ? a.positional[1] : a.positional[2];
  if (name.empty() || name.size() > hostlnk::kGenericNameLen) return Usage("a generic name has 1 to 21 characters");
  Loaded l;
  if (!Load(a, a.positional[0] == "put" ? Library::kWrite : Library::kRead, &l)) return kExitUsage;
  if (a.positional[0] == "put") return LibraryPut(l.plugin, l.Importer(), l.library, name, a.positional[2], stdout);
  return LibraryGet(l.plugin, l.library, a.positional[1], name, stdout);
}

int RunCodes(const Arguments& a) {
  if (!a.positional.empty()) return Usage("codes takes no arguments");
  const ModuleDirs dirs = a.plugins.empty() ? BuildTreeDirs() : OneDir(a.plugins);
  // `all` holds pointers into this array, so it has to stay in scope until PrintCodes returns.
  // Method 20 is loaded first because plugins[0] is also passed on its own.
  MethodPlugin plugins[3];
  const std::uint8_t methods[] = {20, 6, 19};
  std::vector<const MethodPlugin*> all;
  for (std::size_t i = 0; i < 3; ++i) {
    std::string error;
    if (LoadMethodPlugin(dirs, methods[i], &plugins[i], &error) != 0) {
      std::fprintf(stderr, "zenhost: %s\n", error.c_str());
      return kExitUsage;
    }
    all.push_back(&plugins[i]);
  }
  return PrintCodes(plugins[0], all, stdout);
}

int Run(int argc, char** argv) {
  if (argc < 2) return Usage(nullptr);
  const std::string command = argv[1];
  bool help = false;
  // --help is looked for in every argument ahead of Parse, so it works even behind an incomplete
  // or wrong option.
  for (int i = 1; i < argc; ++i) help = help || std::strcmp(argv[i], "--help") == 0;
  if (help || command == "-h") {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  // The temporary string lives until the return statement is finished, so its c_str() stays valid
  // throughout Usage.
  if (command.size() > 1 && command[0] == '-') return Usage(("unknown option " + command).c_str());
  Arguments a;
  std::string why;
  if (!Parse(argc, argv, 2, command == "predict" || command == "edit", &a, &why)) return Usage(why.c_str());
  // Parse admits the edit modes for predict as well, since both share one flag; they are turned
  // away here.
  if (command != "edit" && a.editMode != 0) return Usage("--block and --global are options of edit");
  if (command == "predict") return RunPredict(a);
  if (command == "defaults") return RunDefaults(a);
  if (command == "library") return RunLibrary(a);
  if (command == "edit") return RunEdit(a);
  if (command == "codes") return RunCodes(a);
  return Usage(("unknown command " + command).c_str());
}

}  // namespace

int main(int argc, char** argv) { return Finished(Run(argc, argv)); }
