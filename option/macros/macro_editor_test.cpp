#include "option/macros/macro_editor.h"
