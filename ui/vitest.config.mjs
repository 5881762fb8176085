// Unit tests run in Node; browser tests drive Debian's chromium against the built page.
// Dates in the tests are read in one fixed zone that is not UTC, so local and UTC cannot mix.
process.env.TZ = 'Europe/Berlin';

export default {
  test: {
    env: { TZ: 'Europe/Berlin' },
    projects: [
      // Tables over every language build each word list once: slow on two loaded cores.
      { test: { name: 'unit', include: ['test/unit/**/*.test.js'], env: { TZ: 'Europe/Berlin' }, testTimeout: 120000 } },
      {
        test: {
          name: 'browser',
          include: ['test/browser/**/*.test.js'],
          env: { TZ: 'Europe/Berlin' },
          testTimeout: 60000,
          hookTimeout: 120000,
          fileParallelism: false,
        },
      },
    ],
  },
};
