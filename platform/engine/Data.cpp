#include "platform/engine/Data.h"

namespace engine {

const Data Data::Null;

}  // namespace engine
