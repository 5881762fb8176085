/* A sound card that is no hardware, for route-watching tests: a device exported to the
 * PipeWire server with one output profile and two output routes, "speaker" and "headphones",
 * and a sink node that belongs to it, so that the server's pulse side shows the sink's active
 * port as a real card's.
 *
 *   fake-sound-card NAME
 *
 * The sink is NAME-sink. Commands on standard input, one a line: "headphones" or "speaker"
 * makes that route active, as plugging headphones in (or pulling them out) does. Prints
 * "ready" once the sink exists and "route NAME" after each switch. Ends on end of input or
 * SIGTERM; the device and its sink go with it.
 */
#include <errno.h>
#include <pipewire/pipewire.h>
#include <signal.h>
#include <spa/monitor/device.h>
#include <spa/param/param.h>
#include <spa/param/profile.h>
#include <spa/param/route.h>
#include <spa/pod/builder.h>
#include <spa/pod/parser.h>
#include <spa/utils/hook.h>
#include <spa/utils/result.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

/* The main loop drives everything after start-up: main exports the device, the server's answer
   with the device's global id triggers creation of the sink, and the sink's own bound event prints
   "ready". A route switch comes either from a line on standard input or from a set_param call, and
   both end in set_route, which tells the device's listeners that the Route param changed. They
   then read the new value through device_enum_params. Callbacks share one struct card, which lives
   on main's stack for the whole run. */
enum { PROFILE = 1, DEVICE = 0, N_ROUTES = 2 };

/* The position in this table is the route's index in the params and in card.route. The type string
   does two jobs: it is the "port.type" value sent with the route and the word accepted on standard
   input. */
static const struct {
  const char *name, *description, *type;
  int priority;
} routes[N_ROUTES] = {
    {"analog-output-speaker", "Speakers", "speaker", 100},
    {"analog-output-headphones", "Headphones", "headphones", 90},
};

struct card {
  const char* name;
  struct pw_main_loop* loop;
  struct pw_context* context;
  struct pw_core* core;
  struct spa_hook core_listener;
  struct spa_device device;
  struct spa_hook_list hooks;
  /* The order matters: set_route flips a flag in params[3], so Route has to stay in that slot. */
  struct spa_param_info params[4];
  struct pw_properties* props;
  struct pw_proxy *device_proxy, *node_proxy;
  struct spa_hook device_listener, node_listener;
  uint32_t route; /* the active route's index */
  char line[64];
  size_t used;
};

/* Builds one route as a pod inside the builder's buffer, so the result lives only as long as that
   buffer. The same fields serve both ids; only the tail differs. EnumRoute lists the profiles and
   devices the route can go with, while Route names the single device and profile it is active on. */
static struct spa_pod* build_route(struct spa_pod_builder* b, uint32_t id, uint32_t index) {
  struct spa_pod_frame f[2];
  spa_pod_builder_push_object(b, &f[0], SPA_TYPE_OBJECT_ParamRoute, id);
  spa_pod_builder_add(b, SPA_PARAM_ROUTE_index, SPA_POD_Int(index), SPA_PARAM_ROUTE_direction,
                      SPA_POD_Id(SPA_DIRECTION_OUTPUT), SPA_PARAM_ROUTE_name,
                      SPA_POD_String(routes[index].name), SPA_PARAM_ROUTE_description,
                      SPA_POD_String(routes[index].description), SPA_PARAM_ROUTE_priority,
                      SPA_POD_Int(routes[index].priority), SPA_PARAM_ROUTE_available,
                      SPA_POD_Id(SPA_PARAM_AVAILABILITY_yes), 0);
  /* The property's value is the struct pushed next: first the number of key and value pairs, here
     1, then the pairs themselves. */
  spa_pod_builder_prop(b, SPA_PARAM_ROUTE_info, 0);
  spa_pod_builder_push_struct(b, &f[1]);
  spa_pod_builder_int(b, 1);
  /* Inside a struct the values carry no property keys, so this list ends with NULL, where the
     object's lists end with key 0. */
  spa_pod_builder_add(b, SPA_POD_String("port.type"), SPA_POD_String(routes[index].type), NULL);
  spa_pod_builder_pop(b, &f[1]);
  if (id == SPA_PARAM_EnumRoute) {
    int32_t profiles[] = {PROFILE}, devices[] = {DEVICE};
    spa_pod_builder_add(
        b, SPA_PARAM_ROUTE_profiles, SPA_POD_Array(sizeof(int32_t), SPA_TYPE_Int, 1, profiles),
        SPA_PARAM_ROUTE_devices, SPA_POD_Array(sizeof(int32_t), SPA_TYPE_Int, 1, devices), 0);
  } else {
    spa_pod_builder_add(b, SPA_PARAM_ROUTE_device, SPA_POD_Int(DEVICE), SPA_PARAM_ROUTE_profile,
                        SPA_POD_Int(PROFILE), 0);
  }
  return spa_pod_builder_pop(b, &f[0]);
}

static struct spa_pod* build_profile(struct spa_pod_builder* b, uint32_t id) {
  struct spa_pod_frame f[2];
  spa_pod_builder_push_object(b, &f[0], SPA_TYPE_OBJECT_ParamProfile, id);
  spa_pod_builder_add(b, SPA_PARAM_PROFILE_index, SPA_POD_Int(PROFILE), SPA_PARAM_PROFILE_name,
                      SPA_POD_String("output:analog-stereo"), SPA_PARAM_PROFILE_description,
                      SPA_POD_String("Analog Stereo Output"), SPA_PARAM_PROFILE_priority,
                      SPA_POD_Int(1), SPA_PARAM_PROFILE_available,
                      SPA_POD_Id(SPA_PARAM_AVAILABILITY_yes), 0);
  spa_pod_builder_prop(b, SPA_PARAM_PROFILE_classes, 0);
  spa_pod_builder_push_struct(b, &f[1]);
  /* One class entry follows: "Audio/Sink" with one node, the sink made in device_bound. */
  spa_pod_builder_int(b, 1);
  spa_pod_builder_add_struct(b, SPA_POD_String("Audio/Sink"), SPA_POD_Int(1));
  spa_pod_builder_pop(b, &f[1]);
  return spa_pod_builder_pop(b, &f[0]);
}

/* The info struct is on the stack and points into the card, so it is valid for listeners only
   during the call. The change mask says which parts are news; props and params are filled in
   either way, so both must be set up before the first listener arrives. */
static void emit_info(struct card* c, uint64_t change_mask) {
  struct spa_device_info info = SPA_DEVICE_INFO_INIT();
  info.change_mask = change_mask;
  info.props = &c->props->dict;
  info.params = c->params;
  info.n_params = SPA_N_ELEMENTS(c->params);
  spa_hook_list_call(&c->hooks, struct spa_device_events, info, 0, &info);
}

/* Selecting the route that is already active emits nothing. The new index is stored before the
   event goes out, because a listener may enumerate the params from inside its callback and must
   find the new route. */
static void set_route(struct card* c, uint32_t index) {
  if (index == c->route) return;
  c->route = index;
  /* Whoever follows the device asks for the new Route. */
  c->params[3].flags ^= SPA_PARAM_INFO_SERIAL;
  emit_info(c, SPA_DEVICE_CHANGE_MASK_PARAMS);
}

static int device_add_listener(void* object, struct spa_hook* listener,
                               const struct spa_device_events* events, void* data) {
  struct card* c = object;
  struct spa_hook_list save;
  /* Isolating the list makes the new listener the sole receiver of the initial info; those already
     registered would otherwise get it a second time. The join puts them back. */
  spa_hook_list_isolate(&c->hooks, &save, listener, events, data);
  emit_info(c, SPA_DEVICE_CHANGE_MASK_PROPS | SPA_DEVICE_CHANGE_MASK_PARAMS);
  spa_hook_list_join(&c->hooks, &save);
  return 0;
}

/* The other methods emit their results before they return, so nothing is pending here and the sync
   can be answered at once with the caller's seq. */
static int device_sync(void* object, int seq) {
  struct card* c = object;
  spa_hook_list_call(&c->hooks, struct spa_device_events, result, 0, seq, 0, 0, NULL);
  return 0;
}

/* Emits up to num params from index start, one result event for each, and ends early when an index
   has nothing behind it. For EnumRoute with start 0 and num 10, indexes 0 and 1 are sent and index
   2 leaves param null, which ends the loop. The filter is not applied. */
static int device_enum_params(void* object, int seq, uint32_t id, uint32_t start, uint32_t num,
                              const struct spa_pod* filter) {
  struct card* c = object;
  uint32_t count = 0;
  (void)filter;
  for (uint32_t index = start; count < num; index++) {
    /* The pod is built in this buffer, which is gone after the round, so a listener has to copy
       what it wants to keep. */
    uint8_t buffer[1024];
    struct spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
    struct spa_pod* param = NULL;
    switch (id) {
      case SPA_PARAM_EnumProfile:
      case SPA_PARAM_Profile:
        if (index == 0) param = build_profile(&b, id);
        break;
      case SPA_PARAM_EnumRoute:
        if (index < N_ROUTES) param = build_route(&b, id, index);
        break;
      case SPA_PARAM_Route:
        /* The result's index is 0, as there is one active route; which route it is stands in the
           pod's own index field. */
        if (index == 0) param = build_route(&b, id, c->route);
        break;
      default:
        return -ENOENT;
    }
    if (!param) break;
    struct spa_result_device_params result = {id, index, index + 1, param};
    spa_hook_list_call(&c->hooks, struct spa_device_events, result, 0, seq, 0,
                       SPA_RESULT_TYPE_DEVICE_PARAMS, &result);
    count++;
  }
  return 0;
}

/* Lets the server side switch the route. Index and device must both be present in the pod, the
   device must be 0 and the index 0 or 1, otherwise the answer is -EINVAL. A switch made this way
   prints no "route" line; only command does that. */
static int device_set_param(void* object, uint32_t id, uint32_t flags,
                            const struct spa_pod* param) {
  struct card* c = object;
  (void)flags;
  if (id == SPA_PARAM_Profile) return 0; /* the one profile stays */
  if (id != SPA_PARAM_Route || !param) return -ENOTSUP;
  int32_t index = 0, device = 0;
  if (spa_pod_parse_object(param, SPA_TYPE_OBJECT_ParamRoute, NULL, SPA_PARAM_ROUTE_index,
                           SPA_POD_Int(&index), SPA_PARAM_ROUTE_device, SPA_POD_Int(&device)) < 0)
    return -EINVAL;
  if (device != DEVICE || index < 0 || index >= N_ROUTES) return -EINVAL;
  set_route(c, (uint32_t)index);
  return 0;
}

static const struct spa_device_methods device_methods = {
    SPA_VERSION_DEVICE_METHODS,        .add_listener = device_add_listener, .sync = device_sync,
    .enum_params = device_enum_params, .set_param = device_set_param,
};

static void node_bound(void* data, uint32_t global) {
  (void)data;
  (void)global;
  printf("ready\n");
  /* Standard output is fully buffered when it is a pipe, so without the flush a waiting test would
     not see the line while this process keeps running. */
  fflush(stdout);
}

static const struct pw_proxy_events node_events = {PW_VERSION_PROXY_EVENTS, .bound = node_bound};

/* The sink is created here and not in main because its device id property needs the global id the
   server has just assigned. "card.profile.device" has to match DEVICE. */
static void device_bound(void* data, uint32_t global) {
  struct card* c = data;
  char name[128], description[128], id[16];
  snprintf(name, sizeof(name), "%s-sink", c->name);
  snprintf(description, sizeof(description), "%s speakers", c->name);
  snprintf(id, sizeof(id), "%u", global);
  /* The node a card's profile would make, tied to the card as the pulse side expects. */
  struct pw_properties* props = pw_properties_new(
      "factory.name", "support.null-audio-sink", PW_KEY_NODE_NAME, name, PW_KEY_NODE_DESCRIPTION,
      description, PW_KEY_MEDIA_CLASS, "Audio/Sink", "audio.position", "[ FL FR ]",
      PW_KEY_DEVICE_ID, id, "card.profile.device", "0", "priority.session", "500", NULL);
  c->node_proxy = pw_core_create_object(c->core, "adapter", PW_TYPE_INTERFACE_Node, PW_VERSION_NODE,
                                        &props->dict, 0);
  pw_properties_free(props);
  if (!c->node_proxy) {
    fprintf(stderr, "fake-sound-card: cannot create the sink: %s\n", strerror(errno));
    pw_main_loop_quit(c->loop);
    return;
  }
  pw_proxy_add_listener(c->node_proxy, &c->node_listener, &node_events, c);
}

static const struct pw_proxy_events device_events = {PW_VERSION_PROXY_EVENTS,
                                                     .bound = device_bound};

/* An error on the core ends the program, while one on another object is only reported and the loop
   goes on. */
static void core_error(void* data, uint32_t id, int seq, int res, const char* message) {
  struct card* c = data;
  (void)seq;
  if (id == PW_ID_CORE && res == -EPIPE) { /* the server went first: an ordinary end */
    pw_main_loop_quit(c->loop);
    return;
  }
  fprintf(stderr, "fake-sound-card: error on object %u: %s (%s)\n", id, message, spa_strerror(res));
  if (id == PW_ID_CORE) pw_main_loop_quit(c->loop);
}

static const struct pw_core_events core_events = {PW_VERSION_CORE_EVENTS, .error = core_error};

/* The match is on the whole line and case-sensitive. The "route" line is printed even if the route
   was already active, and it follows the info event without waiting for the server to act on it. */
static void command(struct card* c, const char* line) {
  for (uint32_t i = 0; i < N_ROUTES; i++)
    if (strcmp(line, routes[i].type) == 0) {
      set_route(c, i);
      printf("route %s\n", routes[i].type);
      fflush(stdout);
      return;
    }
  fprintf(stderr, "fake-sound-card: unknown command \"%s\"\n", line);
}

static void on_input(void* data, int fd, uint32_t mask) {
  struct card* c = data;
  (void)mask;
  char byte;
  /* One byte is read per wake-up, past any stdio buffer. A buffered reader could take in two lines
     at once and leave the second unseen, since the descriptor would no longer poll as readable. */
  ssize_t n = read(fd, &byte, 1);
  if (n <= 0) {
    if (n == 0 || errno != EINTR) pw_main_loop_quit(c->loop);
    return;
  }
  if (byte != '\n') {
    /* At most 63 characters are kept, leaving room for the terminator; the rest of a longer line
       is read and dropped. */
    if (c->used < sizeof(c->line) - 1) c->line[c->used++] = byte;
    return;
  }
  c->line[c->used] = '\0';
  c->used = 0;
  command(c, c->line);
}

static void on_signal(void* data, int signal_number) {
  (void)signal_number;
  pw_main_loop_quit(((struct card*)data)->loop);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: fake-sound-card NAME\n");
    return 2;
  }
  pw_init(&argc, &argv);
  /* Fields not named here start at zero, which the code relies on: route 0 is the speaker, the
     line buffer is empty and node_proxy is null until the sink is made. */
  struct card c = {.name = argv[1]};
  c.loop = pw_main_loop_new(NULL);
  struct pw_loop* loop = pw_main_loop_get_loop(c.loop);
  pw_loop_add_signal(loop, SIGTERM, on_signal, &c);
  pw_loop_add_signal(loop, SIGINT, on_signal, &c);
  pw_loop_add_io(loop, STDIN_FILENO, SPA_IO_IN | SPA_IO_HUP, false, on_input, &c);
  c.context = pw_context_new(loop, NULL, 0);
  c.core = pw_context_connect(c.context, NULL, 0);
  if (!c.core) {
    fprintf(stderr, "fake-sound-card: cannot connect: %s\n", strerror(errno));
    return 1;
  }
  pw_core_add_listener(c.core, &c.core_listener, &core_events, &c);

  char description[128];
  snprintf(description, sizeof(description), "%s (a test card)", c.name);
  c.props = pw_properties_new(SPA_KEY_DEVICE_NAME, c.name, SPA_KEY_DEVICE_DESCRIPTION, description,
                              PW_KEY_MEDIA_CLASS, "Audio/Device", NULL);
  spa_hook_list_init(&c.hooks);
  c.device.iface =
      SPA_INTERFACE_INIT(SPA_TYPE_INTERFACE_Device, SPA_VERSION_DEVICE, &device_methods, &c);
  c.params[0] = SPA_PARAM_INFO(SPA_PARAM_EnumProfile, SPA_PARAM_INFO_READ);
  c.params[1] = SPA_PARAM_INFO(SPA_PARAM_Profile, SPA_PARAM_INFO_READWRITE);
  c.params[2] = SPA_PARAM_INFO(SPA_PARAM_EnumRoute, SPA_PARAM_INFO_READ);
  c.params[3] = SPA_PARAM_INFO(SPA_PARAM_Route, SPA_PARAM_INFO_READWRITE);
  /* Hooks, props, params and the interface must be ready by now, since adding a listener to the
     device calls emit_info immediately. */
  c.device_proxy = pw_core_export(c.core, SPA_TYPE_INTERFACE_Device, &c.props->dict, &c.device, 0);
  if (!c.device_proxy) {
    fprintf(stderr, "fake-sound-card: cannot export the device: %s\n", strerror(errno));
    return 1;
  }
  /* The bound event is delivered by the loop, which is not running yet, so it cannot be missed by
     listening only now. */
  pw_proxy_add_listener(c.device_proxy, &c.device_listener, &device_events, &c);

  pw_main_loop_run(c.loop);

  /* Null if the loop ended before the device was bound or if the sink could not be created. */
  if (c.node_proxy) pw_proxy_destroy(c.node_proxy);
  pw_proxy_destroy(c.device_proxy);
  pw_core_disconnect(c.core);
  pw_context_destroy(c.context);
  pw_main_loop_destroy(c.loop);
  pw_properties_free(c.props);
  pw_deinit();
  return 0;
}
