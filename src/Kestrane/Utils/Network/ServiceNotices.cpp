/*
 * Hands out the single notices object, built on the first call.
 */
#include "Network/ServiceNotices.h"

ServiceNotices *ServiceNotices::instance()
{
    static ServiceNotices *notices = new ServiceNotices;
    return notices;
}
