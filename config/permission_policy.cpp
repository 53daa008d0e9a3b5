#include "config/permission_policy.hpp"

#include "config/app_config.hpp"

namespace brivel {

PermissionPolicy make_permission_policy() {
  return {kMainWindow};
}

}  // namespace brivel
