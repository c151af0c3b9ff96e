// The DOS text-mode user-interface library: everything a program includes.
#pragma once

#include "vaze/editor.h"
#include "vaze/help.h"
#include "vaze/lines.h"
#include "vaze/menu.h"
#include "vaze/message.h"
#include "vaze/mouse.h"
#include "vaze/picklist.h"
#include "vaze/screen.h"
#include "vaze/system.h"
#include "vaze/text.h"
#include "vaze/window.h"
