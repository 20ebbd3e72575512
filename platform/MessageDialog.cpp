#include "platform/MessageDialog.h"
