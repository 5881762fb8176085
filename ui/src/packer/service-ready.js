// Whether the optional service the owner set up on the page is complete enough to ask. The
// packer asks it before each packet; the page shows it. It imports nothing, so the page's own
// script takes nothing else of the packer's.
export function serviceReady(service) {
  return Boolean(service?.on && service.endpoint && service.model);
}
